// Cylindrical Bessel functions of real order nu >= 0 in extended precision, good to the last bit
// of a double over the whole range: power series for small x, Hankel's expansions where they
// reach full precision (with the upward recurrence for orders below x), Steed's continued
// fractions with Temme's series in between, and Taylor series about the first zeros of J0, J1,
// Y0 and Y1. The callers reduce signs and orders; Y and K need x > 0.
#pragma once

namespace kx::math {

long double bessel_j_core(long double nu, long double x);
long double bessel_y_core(long double nu, long double x);
long double bessel_i_core(long double nu, long double x);
long double bessel_k_core(long double nu, long double x);

// Integer-order forms with the sign and order reductions and the edge values at x <= 0.
long double bessel_jn(int n, long double x);
long double bessel_yn(int n, long double x);
long double bessel_in(int n, long double x);
long double bessel_kn(int n, long double x);

}  // namespace kx::math
