// The dilogarithm and the polylogarithm of integer order, in extended precision.
#pragma once

namespace kx::math {

// Li_2(1 - x); x below 0 is taken as 0.
long double spence(long double x);

// Li_n(x) for integer n. Outside its real domain (x > 1, or n < -1) the result is 0; for n <= 1 at
// x = 1 it is +inf.
long double polylog_core(int n, long double x);

}  // namespace kx::math
