#include "polylog.h"

#include <cmath>
#include <limits>

#include "cephes_tables.h"
#include "math_constants.h"
#include "poly_eval.h"
#include "zeta.h"

namespace kx::math {
namespace {

namespace c = cephes;

constexpr long double kPiSquaredOver6 = 1.64493406684822643664L;
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr double kZeta3 = 1.2020569031595942;
constexpr double kZeta4 = 1.0823232337111381;
constexpr double kSeriesTolerance = 1.1e-16;
// From this order on 2^n dwarfs every double argument, so Li_n(x) = x + x^2/2^n + ... equals x
// to extended precision for x < -1, and the power series settles after a term or two for
// |x| < 1. The identities used below it would cost O(n) zeta values.
constexpr int kLargeOrder = 1100;
// The slowest sums (x near -1, low order) need about 2e5 terms.
constexpr int kMaxTerms = 2'000'000;

// Sum over k >= 1 of x^k / k^n, for |x| < 1.
long double power_series(int n, long double x) {
  const long double ln = n;
  long double p = x * x * x, k = 3, s = 0, h = 0;
  int steps = 0;
  do {
    p *= x;
    k += 1;
    h = p / std::pow(k, ln);
    s += h;
  } while (std::fabs(h) > series_epsilon * std::fabs(s) && ++steps < kMaxTerms);
  return s + x * x * x / std::pow(3.0L, ln) + x + x * x / std::exp2(ln);
}

// Li_3 by its power series, for |x| <= 0.8.
long double trilog_series(long double x) {
  long double p = x * x * x;
  const long double t = x + 0.125L * x * x + p / 27;
  long double s = 0, k = 4, h = 0;
  int steps = 0;
  do {
    p *= x;
    h = p / (k * k * k);
    s += h;
    k += 1;
  } while (std::fabs(h / s) > kSeriesTolerance && ++steps < kMaxTerms);
  return s + t;
}

// Li_n(x) for 0.75 <= x < 1 as a series in powers of ln x.
long double log_series(int n, long double x) {
  const long double z = std::log(x);
  long double h = -std::log(-z);
  for (int i = 1; i < n; ++i) h += 1.0L / i;
  long double s = riemann_zeta(n);
  long double p = 1;
  for (int j = 1; j <= n + 1; ++j) {
    p = p * z / j;
    s += (j == n - 1 ? h : riemann_zeta(static_cast<long double>(n) - j)) * p;
  }
  // Odd steps only: zeta vanishes at the negative even integers.
  for (long long j = n + 3; j < n + 3 + 2LL * kMaxTerms; j += 2) {
    const long double lj = static_cast<long double>(j);
    p = p * z * z / ((lj - 1) * lj);
    const long double t = riemann_zeta(static_cast<long double>(n) - lj) * p;
    s += t;
    if (std::fabs(t) < series_epsilon * std::fabs(s)) break;
  }
  return s;
}

// Li_n(x) for x < -1 through the inversion formula.
long double inversion(int n, long double x) {
  const long double w = std::log(-x);
  long double s = 0;
  for (int r = 1; r <= n / 2; ++r) {
    const long double p = polylog_core(2 * r, -1);
    const int j = n - 2 * r;
    if (j == 0) {
      s += p;
      break;
    }
    s +=
        std::pow(w, static_cast<long double>(j)) * p / std::tgamma(static_cast<long double>(j + 1));
  }
  s = 2 * s;
  long double q = polylog_core(n, 1 / x);
  if (n % 2 != 0) q = -q;
  return s - q -
         std::pow(w, static_cast<long double>(n)) / std::tgamma(static_cast<long double>(n) + 1);
}

}  // namespace

long double spence(long double x) {
  if (std::isnan(x)) return x;
  if (x < 0) x = 0;
  if (x == 0) return kPiSquaredOver6;
  if (x == 1) return 0;
  bool flag_a = false, flag_b = false;
  if (x > 2) {
    x = 1 / x;
    flag_b = true;
  }
  long double w;
  if (x > 1.5L) {
    w = 1 / x - 1;
    flag_b = true;
  } else if (x < 0.5L) {
    w = -x;
    flag_a = true;
  } else {
    w = x - 1;
  }
  long double y = -w * poly_eval(w, c::spence_A, 7) / poly_eval(w, c::spence_B, 7);
  if (flag_a) y = kPiSquaredOver6 - std::log(x) * std::log(1 - x) - y;
  if (flag_b) {
    const long double u = std::log(x);
    y = -0.5L * u * u - y;
  }
  return y;
}

long double polylog_core(int n, long double x) {
  if (std::isnan(x)) return x;
  if (n == -1) {
    const long double u = x / (1 - x);
    return u * u + u;
  }
  if (n == 0) return x / (1 - x);
  if (n < 2 && std::fabs(x - 1) <= dbl_epsilon) return kInf;
  if (x > 1 || n < -1) return 0;
  if (n == 1) return -std::log1p(-x);
  if (x == 1) return riemann_zeta(n);
  if (x == -1) return riemann_zeta(n) * (std::exp2(static_cast<long double>(1 - n)) - 1);
  if (x < -1) return n >= kLargeOrder ? x : inversion(n, x);
  // Near zero 1 - x rounds to 1 and Li_2 came out 0; the power series keeps small |x|.
  if (n == 2 && x < 0) return x > -0.5L ? power_series(2, x) : spence(1 - x);
  if (n == 3) {
    if (x > 0.8L) {
      const long double u = std::log(x), cc = 1 - x;
      return riemann_zeta(3) - polylog_core(3, -cc / x) - polylog_core(3, cc) -
             0.5L * u * u * std::log(cc) + (u * u + pi_l * pi_l) * u / 6;
    }
    return trilog_series(x);
  }
  if (n == 4 && x >= 0.875L) {
    const long double u = 1 - x;
    const long double s = poly_eval(u, c::polylog_A4, 12) / poly_eval_monic(u, c::polylog_B4, 12);
    return (s * u - kZeta3) * u + kZeta4;
  }
  if (x >= 0.75L && n < kLargeOrder) return log_series(n, x);
  return power_series(n, x);
}

}  // namespace kx::math
