// The code service's texts: result texts parsed into numbers (every requested kind), the
// compiler's report turned into the UTF-8, LF-ended message handed to error_out, and the
// engine's CESU-8 text form. Numbers written out parse back to themselves, and a text that
// parses as an integer parses as the same double.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "callbacks.h"
#include "error_report.h"
#include "fuzz_input.h"
#include "jscript_engine.h"
#include "result_store.h"
#include "text_convert.h"
#include "utf.h"

namespace {

std::string g_reported;

void KX_STDCALL error_out(const char *text) { g_reported += text; }

OrvexCallbackAPI_t g_callbacks{nullptr, error_out};

bool has_lone_surrogate(std::u16string_view s) {
  return kx::platform::utf16_to_utf8_strict(s) == std::nullopt;
}

}  // namespace

// The library's callback table, which error_report.cpp reports through.
namespace kx::orvex {
OrvexCallbackAPI_t *callbacks() { return &g_callbacks; }
}  // namespace kx::orvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  using namespace kx::dotnet;
  kx::fuzz::Input in(data, size);
  const uint8_t mode = in.byte();
  const std::u16string text = (mode & 1) ? in.text16() : kx::fuzz::latin1(in.text());

  // Result texts.
  const auto u = parse_u64(text);
  const auto s = parse_s64(text);
  const auto d = parse_double(text);
  if (u) {
    KX_FUZZ_CHECK(d && *d == static_cast<double>(*u));
    KX_FUZZ_CHECK(s.has_value() == (*u <= static_cast<uint64_t>(INT64_MAX)));
    if (s) KX_FUZZ_CHECK(static_cast<uint64_t>(*s) == *u);
  }
  if (s) KX_FUZZ_CHECK(d && *d == static_cast<double>(*s));
  for (uint8_t kind = CDC_RET_NONE; kind <= CDC_RET_DBL + 1; ++kind) {
    cdc_call_t rec{};
    rec.req_ret = kind;
    if (kind == CDC_RET_STR) {
      KX_FUZZ_CHECK(store_text(rec, text));
      KX_FUZZ_CHECK(std::u16string_view(rec.ret.str, text.size()) == text &&
                    rec.ret.str[text.size()] == 0);
      std::free(rec.ret.str);
    } else {
      store_parsed(rec, text);
    }
  }
  // Numbers from the input, written out as a result text would hold them, read back.
  const uint64_t bits = in.u64();
  const std::u16string padded_u = u" " + kx::fuzz::latin1(std::to_string(bits)) + u"\t";
  KX_FUZZ_CHECK(parse_u64(padded_u) == bits);
  const int64_t sbits = static_cast<int64_t>(bits);
  KX_FUZZ_CHECK(parse_s64(kx::fuzz::latin1(std::to_string(sbits))) == sbits);
  double dv;
  std::memcpy(&dv, &bits, sizeof dv);
  if (std::isfinite(dv)) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, dv);
    const auto back = parse_double(kx::fuzz::latin1(std::string_view(buf, r.ptr - buf)));
    KX_FUZZ_CHECK(back && std::memcmp(&*back, &dv, sizeof dv) == 0);
  }

  // The compiler's report as the caller receives it: UTF-8, LF line ends, ending its line.
  cdc_call_t rec{};
  g_reported.clear();
  set_error(&rec, CDC_ERR_EXCEPTION, &text);
  const std::string message = rec.errmsg ? rec.errmsg : "";
  throw_except(&rec);
  KX_FUZZ_CHECK(rec.errmsg == nullptr && rec.err == CDC_ERR_NONE);
  KX_FUZZ_CHECK(g_reported.starts_with(message));
  KX_FUZZ_CHECK(!message.empty() && (message.back() == '\n' || message.back() == '\r'));
  KX_FUZZ_CHECK(message.find('\r') >= message.size() - 1);  // a CR only where the text ends
  const std::u16string upto_nul(text.c_str());
  if (!has_lone_surrogate(upto_nul)) {
    char *utf8 = str2char(upto_nul);
    KX_FUZZ_CHECK(utf8 != nullptr);
    wchar16_t *lf = wcs_crlf2cr(nullptr, upto_nul.c_str());
    KX_FUZZ_CHECK(kx::platform::utf8_to_utf16(utf8) == std::u16string(lf));
    std::free(lf);
    std::free(utf8);
  }

  // The engine's text form keeps every unit, lone surrogates included.
  KX_FUZZ_CHECK(cesu8_to_utf16(utf16_to_cesu8(text)) == text);
  const std::string_view raw = in.rest();
  KX_FUZZ_CHECK(cesu8_to_utf16(raw).size() <= raw.size());
  return 0;
}
