// Finds where a monotone function of one variable reaches a target value on a bracket.
#pragma once

#include <cstdint>

namespace kx::math {

using bracket_fn = long double (*)(long double x, const void *context);

struct bracket_status {
  uint8_t status;         // 0 converged, 1 within tolerance, 2 budget ran out
  long double tolerance;  // width below which an unfinished bracket still counts as 1
};

struct bracket_request {
  long double target;
  long double lo, hi;
  bracket_fn f;
  const void *context;
  int budget;              // interpolation steps after the narrowing phases
  bracket_status *status;  // may be null
};

long double invert_on_bracket(const bracket_request &req);

}  // namespace kx::math
