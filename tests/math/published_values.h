// Comparing a core's result with a published value.
#pragma once

#include <cmath>

namespace kx::math {

// Relative error of the result as a script sees it (narrowed to double).
inline double rel_err(long double got, double want) {
  return std::fabs(static_cast<double>(got) - want) / std::fabs(want);
}

// One row of a table of published values.
struct Case {
  const char *what;
  long double got;
  double want;
};

}  // namespace kx::math
