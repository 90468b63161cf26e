// The digamma function psi(x) = Gamma'(x)/Gamma(x) in extended precision.
#pragma once

namespace kx::math {

// Sets errno to EINVAL at the poles (0 excluded: psi(0) is reported as 0), at +inf and -inf.
long double digamma(long double x);

}  // namespace kx::math
