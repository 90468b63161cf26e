// Runs a core over every case of a reference file and checks its error in double ULPs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference_data.h"

namespace kx::test {

// f(args) -> long double. The arguments are narrowed to the doubles the generator wrote (the
// file's decimal text read as long double is not always that double), and the result is
// narrowed to double, as a script receives it. max_ulps(args) is the bound for that case.
// abs_floor: absolute differences this small count as exact (near the zeros of a function,
// where a relative measure means nothing). Returns the worst error seen.
template <typename F, typename Bound>
double expect_reference_by_case(const std::string &name, F f, Bound max_ulps,
                                long double abs_floor = 0) {
  double worst = 0;
  for (ReferenceCase c : load_reference(name)) {
    for (long double &a : c.args) a = static_cast<double>(a);
    const long double got = static_cast<double>(f(c.args));
    const double err = ulp_error_floor(got, c.expected, abs_floor);
    EXPECT_LE(err, max_ulps(c.args)) << name << ".txt line " << c.line;
    if (!(err <= worst)) worst = err;
  }
  return worst;
}

template <typename F>
double expect_reference(const std::string &name, F f, double max_ulps, long double abs_floor = 0) {
  return expect_reference_by_case(
      name, f, [max_ulps](const std::vector<long double> &) { return max_ulps; }, abs_floor);
}

}  // namespace kx::test
