// sinh(x)/x in extended precision, cheaper than the run-time's sinhl: a polynomial below 1, an
// exponential kernel of its own above. The callers take the rest of the range.
#pragma once

namespace kx::math {

// For |x| <= 11356, in extended arithmetic.
inline constexpr long double kSinhKernelMax = 11356;
long double sinh_over_x(long double x);

// For the doubles |x| <= 700, the exponential in double arithmetic with the leading terms in
// extended: good to about 2^-63 relative, so that once rounded to double the result is
// correctly rounded but for values within 2^-9 ULP of a halfway point.
inline constexpr double kSinhDoubleKernelMax = 700;
long double sinh_over_x_double(double x);

}  // namespace kx::math
