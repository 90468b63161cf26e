// Inverse of the normal distribution function and the inverse error functions.
#pragma once

namespace kx::math {

// Phi^-1(p): -inf at 0, +inf at 1, NaN outside [0, 1].
long double normal_quantile(long double p);

// erfc^-1(x) on 0 < x < 2; +inf for x <= 0, -inf for x >= 2.
long double erfc_inv(long double x);

// erf^-1(x) on -1 < x < 1; -inf for x <= -1, +inf for x >= 1.
long double erf_inv(long double x);

}  // namespace kx::math
