// Riemann and Hurwitz zeta functions in extended precision. Both clear errno on entry, so a
// caller that reads errno afterwards sees only what this call reported.
#pragma once

namespace kx::math {

// zeta(s) for every real s; +inf at s = 1, 0 below -170.6243, 1 from s = 127 on.
long double riemann_zeta(long double s);

// zeta(s, q) = sum over k >= 0 of (k + q)^-s. EINVAL with +inf at s = 1 and at integer q <= 0;
// EINVAL with NaN for non-integer q < 0 with non-integer s.
long double hurwitz_zeta(long double s, long double q);

// Dirichlet eta(s) = (1 - 2^(1-s)) zeta(s).
long double dirichlet_eta(long double s);

}  // namespace kx::math
