// Orthogonal polynomials by their three-term recurrences, in extended precision.
// Orders beyond kMaxRecurrenceOrder are refused (EINVAL, NaN): the recurrence would run for
// seconds and its result is long past any meaningful accuracy.
#pragma once

#include <cstdint>

namespace kx::math {

inline constexpr long long kMaxRecurrenceOrder = 10'000'000;

long double hermite(uint32_t n, long double x);                           // physicists' H_n(x)
long double assoc_laguerre_l(uint32_t n, uint32_t alpha, long double x);  // L_n^(alpha)(x)
long double laguerre(int n, long double x);                               // n < 0: e^x L_{-n-1}(-x)
long double legendre_p(int n, long double x);                             // P_n(x), P_{-n-1} = P_n
long double assoc_legendre(int l, int m, long double x);  // P_l^m(x), Condon-Shortley phase

}  // namespace kx::math
