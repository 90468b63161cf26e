// Constants shared by several families of special functions.
#pragma once

namespace kx::math {

// Relative size of a series term below which a sum is considered converged (2^-53).
inline constexpr long double series_epsilon = 0x1p-53L;

inline constexpr long double pi_l = 3.14159265358979323846264338327950288L;
inline constexpr long double half_pi_l = 1.57079632679489661923132169163975144L;
inline constexpr long double ln2_l = 0.693147180559945309417232121458176568L;
inline constexpr long double euler_gamma_l = 0.577215664901532860606512090082402431L;

// Smallest positive normal values, used as "is zero" thresholds.
inline constexpr long double min_normal_l = 0x1p-16382L;
inline constexpr double min_normal_d = 2.2250738585072014e-308;
inline constexpr double max_double = 1.7976931348623157e308;
inline constexpr double dbl_epsilon = 2.220446049250313e-16;

}  // namespace kx::math
