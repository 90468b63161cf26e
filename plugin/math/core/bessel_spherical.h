// Spherical Bessel functions j, y, i, k of integer order: closed forms for orders 0 to 3 and
// three-term recurrences beyond. At x = 0 the undefined cases report EINVAL with NaN.
#pragma once

namespace kx::math {

long double sph_bessel_j(int n, long double x);
long double sph_bessel_y(int n, long double x);
long double sph_bessel_i(int n, long double x);
long double sph_bessel_k(int n, long double x);

}  // namespace kx::math
