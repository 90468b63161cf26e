// The JScript service's value conversions: texts and numbers from the input evaluated as
// literals and passed as call arguments, stored by every requested kind. A text comes back
// unit for unit (lone surrogates included), a number as itself, and a text asked for as a
// number gives what the result parsers give. Only literals and fixed methods run, so no input
// can make the engine loop.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "jscript_engine.h"
#include "result_store.h"

namespace {

using kx::dotnet::JsEngine;

constexpr char16_t kLibrary[] =
    u"function Echo() {}\n"
    u"Echo.prototype.back = function (a) { return a; };\n"
    u"Echo.prototype.sum = function (a, b) { return a + b; };\n"
    u"Echo.prototype.nothing = function () {};\n"
    u"Echo.prototype.fail = function (a) { throw new Error(a); };\n"
    u"var ns = { Inner: Echo, value: 3 };\n";

// Built on the first input and kept for all later ones, so the library is loaded once and whatever
// a script leaves behind in the engine carries over to the next input.
JsEngine &engine() {
  static const std::unique_ptr<JsEngine> e = [] {
    auto made = JsEngine::create();
    KX_FUZZ_CHECK(made != nullptr);
    KX_FUZZ_CHECK(!made->load(kLibrary).has_value());
    return made;
  }();
  return *e;
}

// A JavaScript string literal holding exactly these units.
std::u16string literal(const std::u16string &text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
    for (const char *p = buf; *p; ++p) out.push_back(static_cast<char16_t>(*p));
  }
  out.push_back(u'"');
  return out;
}

std::u16string number_literal(double d) {
  if (std::isnan(d)) return u"NaN";
  if (std::isinf(d)) return d < 0 ? u"(-Infinity)" : u"Infinity";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same double. It
  // adds no terminator, hence the length taken from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, d);
  return u"(" + kx::fuzz::latin1(std::string_view(buf, r.ptr - buf)) + u")";
}

// The stored result against what the text gives through the result parsers.
void check_parsed(const cdc_call_t &rec, const std::u16string &text) {
  using namespace kx::dotnet;
  // A text that does not parse as the requested kind must be stored as 0.
  if (rec.req_ret == CDC_RET_U64) KX_FUZZ_CHECK(rec.ret.u64 == parse_u64(text).value_or(0));
  if (rec.req_ret == CDC_RET_S64) KX_FUZZ_CHECK(rec.ret.s64 == parse_s64(text).value_or(0));
  if (rec.req_ret == CDC_RET_DBL) {
    const double want = parse_double(text).value_or(0.0);
    // Comparing bytes tells -0 from 0, which == would not; NaNs may differ in their bits.
    KX_FUZZ_CHECK(std::memcmp(&rec.ret.dbl, &want, sizeof want) == 0 ||
                  (std::isnan(want) && std::isnan(rec.ret.dbl)));
  }
}

// Relies on req_ret still naming the kind that was stored, since only a string result is freed.
void release(cdc_call_t &rec) {
  if (rec.req_ret == CDC_RET_STR) std::free(rec.ret.str);
  rec.ret.str = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  JsEngine &js = engine();
  const uint8_t mode = in.byte();
  cdc_call_t rec{};
  rec.req_ret = static_cast<uint8_t>(in.byte() % 6);

  // Mode 9, for example, gives 9 % 3 = 0, a text, and has bit 8 set, so it is read as UTF-16
  // pairs.
  switch (mode % 3) {
    case 0: {  // a text
      const std::u16string text = (mode & 8) ? in.text16() : kx::fuzz::latin1(in.text());
      KX_FUZZ_CHECK(!js.evaluate(rec, literal(text)).has_value());
      if (rec.req_ret == CDC_RET_STR)
        KX_FUZZ_CHECK(std::u16string(rec.ret.str) == text ||
                      text.find(u'\0') != std::u16string::npos);
      check_parsed(rec, text);
      break;
    }
    case 1: {  // a number
      const uint64_t bits = in.u64();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      const auto failure = js.evaluate(rec, number_literal(d));
      KX_FUZZ_CHECK(!failure.has_value());
      if (rec.req_ret == CDC_RET_DBL)
        KX_FUZZ_CHECK(rec.ret.dbl == d || (std::isnan(d) && std::isnan(rec.ret.dbl)));
      // The range test comes before the cast because converting a double outside the target's
      // range is undefined. Fractions, infinities and NaN fail the condition and are not compared.
      if (rec.req_ret == CDC_RET_U64 && d == std::floor(d) && d >= 0 && d < 0x1p64)
        KX_FUZZ_CHECK(rec.ret.u64 == static_cast<uint64_t>(d));
      // -2^63 is itself an int64_t value, while 2^63 is the first one too large, so only the lower
      // bound is inclusive.
      if (rec.req_ret == CDC_RET_S64 && d == std::floor(d) && d >= -0x1p63 && d < 0x1p63)
        KX_FUZZ_CHECK(rec.ret.s64 == static_cast<int64_t>(d));
      break;
    }
    default: {  // a call with arguments of every type
      static const char16_t *const kClasses[] = {u"Echo",    u"ns.Inner",  u"ns.value", u"ns",
                                                 u"Missing", u"ns..Inner", u""};
      static const char16_t *const kMethods[] = {u"back", u"sum", u"nothing", u"fail", u"x"};
      const uint8_t pick = in.byte();
      // One byte picks both names: 17 gives 17 % 7 = 3, "ns", and (17 >> 3) % 5 = 2, "nothing".
      std::u16string cls = kClasses[pick % 7], func = kMethods[(pick >> 3) % 5];
      if (pick >= 0xF0) cls = kx::fuzz::latin1(in.text());
      val_t args[3]{};
      // Owns the characters that args point to, so it must outlive the call.
      std::u16string texts[3];
      const uint32_t n = in.byte() % 4;
      for (uint32_t i = 0; i < n; ++i) {
        args[i].type = in.byte() % 5;
        if (args[i].type >= CDC_RET_U64) {
          args[i].value.u64 = in.u64();
          // NaN never equals itself, so the == check on the echoed double would fail.
          if (args[i].type == CDC_RET_DBL && std::isnan(args[i].value.dbl)) args[i].value.dbl = 0;
        } else {
          texts[i] = kx::fuzz::latin1(in.text());
          args[i].value.str = texts[i].c_str();
        }
      }
      rec.str_class = cls.c_str();
      rec.str_func = func.c_str();
      rec.p_arg = args;
      rec.sz_arg = n;
      const auto failure = js.call(rec);
      if (failure) {
        KX_FUZZ_CHECK(failure->text.has_value() && !failure->text->empty());
        // Keeps release() from freeing a string after a failed call.
        rec.req_ret = CDC_RET_NONE;
      } else if (cls == u"Echo" && func == u"back" && n == 1 && args[0].type < CDC_RET_U64) {
        // in.text() stops at a zero byte, so comparing up to the terminator covers the whole
        // argument.
        if (rec.req_ret == CDC_RET_STR) KX_FUZZ_CHECK(std::u16string(rec.ret.str) == texts[0]);
        check_parsed(rec, texts[0]);
      } else if (cls == u"Echo" && func == u"back" && n == 1 && args[0].type == CDC_RET_DBL &&
                 rec.req_ret == CDC_RET_DBL) {
        KX_FUZZ_CHECK(rec.ret.dbl == args[0].value.dbl);
      }
      break;
    }
  }
  release(rec);
  return 0;
}
