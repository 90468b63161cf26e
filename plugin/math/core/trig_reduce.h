// Sine, tangent and sine-with-cosine of extended arguments of moderate size. The run-time
// routines reduce every argument beyond pi/4 with a general multi-precision method that costs
// several times the evaluation itself; below 1.5 * 2^20 a three-piece pi/2 reduces just as exactly,
// and the run-time function of the small remainder follows. Other arguments go to the run-time.
#pragma once

#include "extended_pair.h"

namespace kx::math {

long double sin_fast(long double x);
// sin(x)/x: 1 at 0, 0 at the infinities; below 0.78 from the sine's polynomial without a
// division.
long double sin_over_x(long double x);
// sin(x)/x of a double, for a result to be rounded to double: good to about 2^-62 relative
// rather than to an extended ULP. 0.78 < |x| < 1.5 * 2^20 take a kernel in double arithmetic,
// other arguments sin_over_x.
long double sin_over_x_double(double x);
long double tan_fast(long double x);

struct SinCos {
  long double sin, cos;
};
SinCos sin_cos_fast(long double x);

// sin(x) and cos(x) as pairs good to about 2^-67 of their size, for 0.78 < |x| < 1.5 * 2^20;
// false elsewhere and in the rare cases sin_cos_fast hands to the run-time.
bool sin_cos_pair(long double x, ExtPair &sin, ExtPair &cos);

}  // namespace kx::math
