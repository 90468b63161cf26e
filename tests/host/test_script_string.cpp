// The scripts' number formatting and parsing against the C library's printf and strtod in the
// "C" locale: the same text for every option, and no limit on the length of the result.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/script_string.h"

namespace kx::host {
namespace {

// printf's result of any length.
template <typename... A>
std::string printf_text(const char *fmt, A... args) {
  const int n = std::snprintf(nullptr, 0, fmt, args...);
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), fmt, args...);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

std::string flags_of(const std::string &options) {
  std::string f;
  for (char c : options)
    if (c == 'l')
      f += '-';
    else if (c == '0' || c == '+' || c == ' ')
      f += c;
  return f;
}

TEST(ScriptString, FormatFloatMatchesPrintf) {
  std::setlocale(LC_NUMERIC, "C");
  const std::vector<double> values = {
      0.0,        -0.0, 1.0,         -2.5,  3.14159265358979,       0.125,    1e-7,
      123456.789, 1e21, -9.999e-300, 1e300, 1.7976931348623157e308, 4.9e-324, INFINITY,
      -INFINITY,  NAN};
  const std::vector<std::string> options = {"", "l", "0", "+", " ", "e", "E", "0+e", "lE", "+0"};
  for (double v : values)
    for (const std::string &o : options)
      for (unsigned width : {0u, 1u, 12u, 40u})
        for (unsigned precision : {0u, 3u, 17u, 60u}) {
          const bool exp = o.find_first_of("eE") != std::string::npos;
          const char conv = o.find('E') != std::string::npos ? 'E' : exp ? 'e' : 'f';
          std::string fmt = "%";
          fmt += flags_of(o);
          fmt += "*.*";
          fmt += conv;
          EXPECT_EQ(
              format_float(v, o, width, precision),
              printf_text(fmt.c_str(), static_cast<int>(width), static_cast<int>(precision), v))
              << v << " '" << o << "' " << width << " " << precision;
        }
}

TEST(ScriptString, FormatIntegersMatchPrintf) {
  const std::vector<int64_t> values = {0, 1, -1, 42, -42, 255, INT64_MAX, INT64_MIN};
  const std::vector<std::string> options = {"", "l", "0", "+", " ", "h", "H", "0H", "lh"};
  for (int64_t v : values)
    for (const std::string &o : options)
      for (unsigned width : {0u, 3u, 25u}) {
        const char conv = o.find('H') != std::string::npos   ? 'X'
                          : o.find('h') != std::string::npos ? 'x'
                                                             : 'd';
        std::string fmt = "%";
        fmt += flags_of(o);
        fmt += "*ll";
        std::string ufmt = fmt;
        fmt += conv;
        ufmt += conv == 'd' ? 'u' : conv;
        EXPECT_EQ(format_int(v, o, width),
                  printf_text(fmt.c_str(), static_cast<int>(width), static_cast<long long>(v)))
            << v << " '" << o << "' " << width;
        EXPECT_EQ(
            format_uint(static_cast<uint64_t>(v), o, width),
            printf_text(ufmt.c_str(), static_cast<int>(width), static_cast<unsigned long long>(v)))
            << v << " '" << o << "' " << width << " unsigned";
      }
}

// The widths of fields are capped, so a script cannot ask for gigabytes of padding.
TEST(ScriptString, FieldWidthsAreCapped) {
  EXPECT_EQ(format_float(1.5, "", 4000000000u, 1).size(), kMaxFieldWidth);
  EXPECT_EQ(format_int(7, "l", 4000000000u).size(), kMaxFieldWidth);
  EXPECT_EQ(format_float(1.0, "", 0, 4000000000u).size(), 2 + std::size_t{kMaxFieldWidth});
}

TEST(ScriptString, NumbersJoinedToStringsReadBackExactly) {
  for (double v : {0.0, 1.0, -2.5, 1.0 / 3, 1e-5, 123456.0, 1234567.0, 1e300, 6.02214076e23}) {
    const std::string text = number_text(v);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
  }
  EXPECT_EQ(number_text(1.0 / 3), "0.3333333333333333");
  EXPECT_EQ(number_text(INFINITY), "inf");
  EXPECT_EQ(number_text(-INFINITY), "-inf");
}

TEST(ScriptString, ParseCountsWhatItTakes) {
  struct IntCase {
    const char *text;
    unsigned base;
    int64_t want;
    unsigned consumed;
  };
  const IntCase ints[] = {
      {"123", 10, 123, 3}, {"-45x", 10, -45, 3},
      {"+7", 10, 7, 2},    {"ff", 16, 255, 2},
      {"FFz", 16, 255, 2}, {"x1", 10, 0, 0},
      {"-", 10, 0, 0},     {"12", 8, 0, 0},
      {"", 10, 0, 0},      {"9223372036854775807", 10, INT64_MAX, 19},
  };
  for (const IntCase &c : ints) {
    unsigned n = 99;
    EXPECT_EQ(parse_int(c.text, c.base, &n), c.want) << c.text;
    EXPECT_EQ(n, c.consumed) << c.text;
  }
  unsigned n = 0;
  EXPECT_EQ(parse_uint("18446744073709551615", 10, &n), UINT64_MAX);
  EXPECT_EQ(n, 20u);
  EXPECT_EQ(parse_uint("-1", 10, &n), 0u);
  EXPECT_EQ(n, 0u);

  struct FloatCase {
    const char *text;
    double want;
    unsigned consumed;
  };
  const FloatCase floats[] = {
      {"2.5e3x", 2500, 5},
      {"+1.5", 1.5, 4},
      {"-0.25", -0.25, 5},
      {".5", 0.5, 2},
      {"1e999", HUGE_VAL, 5},
      {"-1e999", -HUGE_VAL, 6},
      {"1e-999", 0, 6},
      {"abc", 0, 0},
      {"+-5", 0, 0},  // one sign at most (found by the script_string fuzz target)
      {"+inf", HUGE_VAL, 4},
      {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000001",
       0, 326},
  };
  for (const FloatCase &c : floats) {
    unsigned m = 99;
    EXPECT_EQ(parse_float(c.text, &m), c.want) << c.text;
    EXPECT_EQ(m, c.consumed) << c.text;
  }
}

}  // namespace
}  // namespace kx::host
