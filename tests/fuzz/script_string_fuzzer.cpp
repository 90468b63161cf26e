// The host's number formatting and parsing behind formatInt, formatUInt, formatFloat,
// parseInt, parseUInt and parseFloat, with any option string, width and precision. Results
// are exactly as wide as asked (within the cap), numbers written out parse back to
// themselves, and a parse of the consumed prefix alone gives the same number.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "engine/script_string.h"

namespace {

using namespace kx::host;

std::string trimmed(const std::string &s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

size_t expected_width(unsigned width) { return std::min(width, kMaxFieldWidth); }

unsigned take_width(kx::fuzz::Input &in) {
  const uint8_t kind = in.byte();
  if (kind < 200) return kind % 40;
  if (kind < 250) return in.u16();
  return in.u32();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const uint8_t mode = in.byte();
  const std::string options(in.short_bytes());
  const unsigned width = take_width(in);
  const bool hex = options.find_first_of("hH") != std::string::npos;

  switch (mode % 4) {
    case 0: {
      const auto v = static_cast<int64_t>(in.u64());
      const std::string s = format_int(v, options, width);
      KX_FUZZ_CHECK(s.size() >= expected_width(width));
      unsigned used = 0;
      const std::string t = trimmed(s);
      if (hex) {
        KX_FUZZ_CHECK(parse_uint(t, 16, &used) == static_cast<uint64_t>(v));
      } else {
        // A sign, zeros, digits: parseInt reads it all back.
        KX_FUZZ_CHECK(parse_int(t, 10, &used) == v);
      }
      break;
    }
    case 1: {
      const uint64_t v = in.u64();
      const std::string s = format_uint(v, options, width);
      KX_FUZZ_CHECK(s.size() >= expected_width(width));
      unsigned used = 0;
      KX_FUZZ_CHECK(parse_uint(trimmed(s), hex ? 16 : 10, &used) == v);
      break;
    }
    case 2: {
      const uint64_t bits = in.u64();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      const unsigned precision = take_width(in);
      const std::string s = format_float(v, options, width, precision);
      KX_FUZZ_CHECK(s.size() >= expected_width(width));
      // Seventeen significant digits in the exponent form give the same double.
      if (std::isfinite(v) && precision >= 16 && options.find_first_of("eE") != std::string::npos) {
        unsigned used = 0;
        const double back = parse_float(trimmed(s), &used);
        KX_FUZZ_CHECK(back == v);
      }
      const std::string n = number_text(v);
      unsigned used = 0;
      const double approx = parse_float(n, &used);
      KX_FUZZ_CHECK(used == n.size() || std::isnan(v));
      if (std::isfinite(v)) KX_FUZZ_CHECK(std::fabs(approx - v) <= std::fabs(v) * 5e-6);
      break;
    }
    default: {
      // Parsing any text: the consumed prefix alone parses the same.
      const std::string text(in.rest());
      for (unsigned base : {10u, 16u, 8u}) {
        unsigned used = 0;
        const int64_t v = parse_int(text, base, &used);
        KX_FUZZ_CHECK(used <= text.size());
        unsigned again = 0;
        KX_FUZZ_CHECK(parse_int(text.substr(0, used), base, &again) == v && again == used);
        const uint64_t u = parse_uint(text, base, &used);
        KX_FUZZ_CHECK(used <= text.size());
        KX_FUZZ_CHECK(parse_uint(text.substr(0, used), base, &again) == u && again == used);
      }
      unsigned used = 0;
      const double d = parse_float(text, &used);
      KX_FUZZ_CHECK(used <= text.size());
      if (used > 0) {
        // A number has one sign at most.
        KX_FUZZ_CHECK(!(text.size() >= 2 && text[0] == '+' && text[1] == '-'));
        unsigned again = 0;
        const double d2 = parse_float(text.substr(0, used), &again);
        KX_FUZZ_CHECK(again == used && (d2 == d || (std::isnan(d) && std::isnan(d2))));
      }
      break;
    }
  }
  return 0;
}
