// The polygamma function psi^(n)(x), in extended precision.
#pragma once

namespace kx::math {

// n < 0: ln Gamma(x); n = 0: digamma; n > 0: (-1)^(n+1) n! zeta(n + 1, x).
long double polygamma(int n, long double x);

}  // namespace kx::math
