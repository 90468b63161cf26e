// Inverses of the zeta functions: the s with zeta(s) = y or zeta(s, q) = y.
#pragma once

namespace kx::math {

long double riemann_zeta_inv(long double y);
long double hurwitz_zeta_inv(long double y, long double q);

}  // namespace kx::math
