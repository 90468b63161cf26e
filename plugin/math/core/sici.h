// Sine and cosine integrals Si, Ci and their hyperbolic forms Shi, Chi, in extended precision.
// None of them sets errno. A NaN argument gives NaN.
#pragma once

namespace kx::math {

long double sine_integral(long double x);               // odd; pi/2 at +inf
long double cosine_integral(long double x);             // even; -DBL_MAX at 0, 0 at infinity
long double hyperbolic_sine_integral(long double x);    // odd; +-DBL_MAX beyond 1000
long double hyperbolic_cosine_integral(long double x);  // even; -DBL_MAX at 0, DBL_MAX beyond 1000

// Clenshaw sum of the n Chebyshev coefficients c (stored highest order first).
long double chebyshev_eval(long double x, const double *c, int n);

// The asymptotic series 3F0(a1, a2, a3; ; z), summed until its totals settle or its terms blow up.
long double hypergeometric_sum(long double a1, long double a2, long double a3, long double z);

}  // namespace kx::math
