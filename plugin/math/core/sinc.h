// The cardinal quotients sin(x)/x, sinh(x)/x, tan(x)/x, tanh(x)/x and J1(x)/x, with their limits
// at zero. At the infinities they take their limits too (0, or +inf for sinh); NaN stays NaN.
#pragma once

namespace kx::math {

// sin(x)/x and sinh(x)/x. A script's argument is a double, and goes on as one: an extended
// argument passes through memory, and on some processors reloading it waits until the store has
// retired, which costs several nanoseconds and keeps successive calls from overlapping.
long double sinc_double(double x);
long double sinc_extended(long double x);
inline long double sinc(long double x) {
  const double d = static_cast<double>(x);
  return d == x ? sinc_double(d) : sinc_extended(x);
}

long double sinhc_double(double x);
long double sinhc_extended(long double x);
inline long double sinhc(long double x) {
  const double d = static_cast<double>(x);
  return d == x ? sinhc_double(d) : sinhc_extended(x);
}

long double tanc(long double x);
long double tanhc(long double x);
long double jinc(long double x);

}  // namespace kx::math
