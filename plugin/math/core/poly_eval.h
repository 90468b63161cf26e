// Polynomial evaluation shared by the special functions. Coefficient tables are stored highest
// power first; each entry is widened to long double and the whole evaluation runs in extended
// precision.
#pragma once

#include <cstddef>

namespace kx::math {

// c[0]*x^n + c[1]*x^(n-1) + ... + c[n]  (n + 1 coefficients, n >= 1).
template <typename T>
inline long double poly_eval(long double x, const T *c, int n) {
  long double r = static_cast<long double>(c[0]);
  for (int i = 1; i <= n; ++i) r = r * x + static_cast<long double>(c[i]);
  return r;
}

// x^n + c[0]*x^(n-1) + ... + c[n-1]  (leading 1 not stored, n coefficients, n >= 2).
template <typename T>
inline long double poly_eval_monic(long double x, const T *c, int n) {
  long double r = x + static_cast<long double>(c[0]);
  for (int i = 1; i < n; ++i) r = r * x + static_cast<long double>(c[i]);
  return r;
}

// Whole-table forms: the degree follows from the table length, so it cannot drift from it.
template <typename T, std::size_t N>
inline long double poly_eval(long double x, const T (&c)[N]) {
  static_assert(N >= 2, "a polynomial table needs at least two coefficients");
  return poly_eval(x, c, static_cast<int>(N - 1));
}

template <typename T, std::size_t N>
inline long double poly_eval_monic(long double x, const T (&c)[N]) {
  static_assert(N >= 2, "a monic table needs at least two coefficients");
  return poly_eval_monic(x, c, static_cast<int>(N));
}

}  // namespace kx::math
