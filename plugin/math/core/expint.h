// Exponential integrals Ei(x) and E_n(x) and the logarithmic integral li(x), in extended precision.
#pragma once

namespace kx::math {

// 0 when x is within DBL_EPSILON of 1, otherwise ln x: keeps li(1) on the pole exactly.
long double log_exact_one(long double x);

// Ei(x). EINVAL with -DBL_MAX near 0, with +DBL_MAX when the result overflows a double.
long double exp_integral_ei(long double x);

// E_n(x) for any integer order (|n| is used; n = 0 gives e^-x / x). Negative x is taken as 0.
long double exp_integral_en(int n, long double x);

// li(x) = Ei(ln x); 0 for x at or below the smallest normal double.
long double log_integral(long double x);

}  // namespace kx::math
