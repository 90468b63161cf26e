// Sigmoid and growth curves with their inverses, and window functions. Each is a closed formula
// in extended precision; a result that is not finite is replaced by the curve's limit value, and
// the inverses clamp their argument to the open unit interval (DBL_MAX stands for infinity).
// A NaN argument gives NaN. Shape parameters (Hill n, Richards nu, Weibull k) count by magnitude.
#pragma once

namespace kx::math {

long double logistic(long double x);
long double logit(long double y);
long double boltzmann(long double x);
long double boltzmann_inv(long double y);
long double gudermann(long double x);
long double gudermann_inv(long double y);
long double hill(long double x, long double n);
long double hill_inv(long double y, long double n);
long double gompertz(long double x);
long double gompertz_inv(long double y);
long double richards(long double x, long double nu);
long double richards_inv(long double y, long double nu);
long double weibull(long double x, long double k);
long double weibull_inv(long double y, long double k);

// Windows take the phase x directly (x = 2 pi i / N for sample i of N).
long double gauss_window(long double x);
long double blackman_window(long double x);
long double lanczos_window(long double x, long double a);
long double vorbis_window(long double x);
long double kaiser_window(long double x, long double beta);  // x in [0, 1], 0 outside
long double hamming_window(long double x, long double a);

}  // namespace kx::math
