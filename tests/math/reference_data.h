// Reads the mpmath reference files (tests/math/data/<name>.txt, written by
// tools/mpmath_reference.py) and measures errors in units in the last place of a double.
// Header-only so that the tests and the accuracy benchmark share one definition.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef KX_MATH_DATA_DIR
#error "KX_MATH_DATA_DIR must name the folder of the reference files"
#endif

namespace kx::test {

struct ReferenceCase {
  std::vector<long double> args;  // exactly the doubles (or ints) the generator used
  long double expected;           // correctly rounded to about 25 digits
  int line;
};

inline std::string reference_path(const std::string &name) {
  return std::string(KX_MATH_DATA_DIR) + "/" + name + ".txt";
}

// Every case of the named file; throws when the file is missing or a line is malformed, so a
// test never passes on an empty set.
inline std::vector<ReferenceCase> load_reference_file(const std::string &path,
                                                      const std::string &name) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing reference file " + path);
  std::vector<ReferenceCase> cases;
  std::string text;
  int lineno = 0;
  while (std::getline(in, text)) {
    ++lineno;
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    std::vector<long double> values;
    std::string tok;
    while (fields >> tok) {
      char *end = nullptr;
      const long double v = std::strtold(tok.c_str(), &end);
      if (end == tok.c_str() || *end != '\0')
        throw std::runtime_error(name + ":" + std::to_string(lineno) + ": bad number " + tok);
      values.push_back(v);
    }
    if (values.size() < 2)
      throw std::runtime_error(name + ":" + std::to_string(lineno) + ": too few fields");
    ReferenceCase c;
    c.expected = values.back();
    values.pop_back();
    c.args = std::move(values);
    c.line = lineno;
    cases.push_back(std::move(c));
  }
  if (cases.empty()) throw std::runtime_error("no cases in " + path);
  return cases;
}

inline std::vector<ReferenceCase> load_reference(const std::string &name) {
  return load_reference_file(reference_path(name), name);
}

// One unit in the last place of a double near |v| (the subnormal spacing for tiny values).
inline long double double_ulp(long double v) {
  const double d = static_cast<double>(std::fabs(v));
  if (!std::isfinite(d)) return std::numeric_limits<long double>::infinity();
  const int e = d < std::numeric_limits<double>::min() ? -1021 : std::ilogb(d);
  return std::ldexp(1.0L, std::max(e, -1021) - 52);
}

// Error of got against the exact value, in double ULPs of the exact value. Matching
// infinities and NaNs count as 0; any other non-finite mismatch as +inf.
inline double ulp_error(long double got, long double expected) {
  // Beyond the double range the right double answer is the infinity of that sign.
  if (std::isfinite(expected) && std::fabs(expected) > std::numeric_limits<double>::max())
    expected = std::copysign(std::numeric_limits<long double>::infinity(), expected);
  if (std::isnan(expected) || std::isnan(got))
    return std::isnan(expected) && std::isnan(got) ? 0.0 : INFINITY;
  if (std::isinf(expected) || std::isinf(got)) return got == expected ? 0.0 : INFINITY;
  return static_cast<double>(std::fabs(got - expected) / double_ulp(expected));
}

// As ulp_error, but differences below abs_floor count as exact; for functions computed with an
// absolute error near their zeros (oscillating Bessel and Airy functions).
inline double ulp_error_floor(long double got, long double expected, long double abs_floor) {
  if (std::isfinite(got) && std::isfinite(expected) && std::fabs(got - expected) <= abs_floor)
    return 0.0;
  return ulp_error(got, expected);
}

}  // namespace kx::test
