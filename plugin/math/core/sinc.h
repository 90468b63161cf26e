// The cardinal quotients sin(x)/x, sinh(x)/x, tan(x)/x, tanh(x)/x and J1(x)/x, with their limits
// at zero. At the infinities they take their limits too (0, or +inf for sinh); NaN stays NaN.
#pragma once

namespace kx::math {

long double sinc(long double x);
long double sinhc(long double x);
long double tanc(long double x);
long double tanhc(long double x);
long double jinc(long double x);

}  // namespace kx::math
