/*
 * Evaluates the exponential integrals by choosing a method from the order and the size of the
 * argument. The logarithmic integral passes ln x to Ei, and Ei hands negative arguments to E_1
 * with the sign flipped. Positive arguments of Ei use a Taylor series around its zero or a
 * rational fit for their range. E_n settles its limiting cases first, then picks the large-order
 * expansion, the power series or the continued fraction.
 */
#include "expint.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "cephes_tables.h"
#include "en_large_order_coeffs.h"
#include "math_constants.h"
#include "poly_eval.h"

namespace kx::math {
namespace {

constexpr long double kScale = 1.4411518807585587e17L;     // 2^57
constexpr long double kInvScale = 6.938893903907228e-18L;  // 2^-57
constexpr long double kMaxDouble = max_double;
// Bounds runaway loops; the sums below converge in far fewer terms for every finite argument.
constexpr int kMaxTerms = 10000;

long double ei_overflow() {
  errno = EINVAL;
  return kMaxDouble;
}

// E_n for orders of 50 and above, uniform in x.
long double en_uniform(long double m, long double x) {
  const long double lambda = x / m;
  const long double e = std::exp(-m * lambda) / ((lambda + 1) * m);
  if (e == 0) return 0;
  // With lambda = x/m this is m / (x + m)^2, the small quantity whose powers drive the expansion.
  const long double t = 1 / ((lambda + 1) * (lambda + 1) * m);
  long double s = 1 + t;
  long double f = t;
  for (int k = en_large_order::kFirst; k <= en_large_order::kLast; ++k) {
    f *= t;
    const long double term = f * poly_eval(lambda, en_large_order::kPoly[k - 2], k - 1);
    s += term;
    if (std::fabs(term) < series_epsilon * std::fabs(s)) break;
  }
  return e * s;
}

// For 0 < x < 1 and m >= 1. The sum runs over (-x)^k / (k! (k - m + 1)); the term k = m - 1 would
// divide by zero, and the logarithmic part psi takes its place.
long double en_power_series(long long m, long double x) {
  long double psi = -(std::log(x) + euler_gamma_l);
  for (long long i = 1; i < m; ++i) psi += 1.0L / static_cast<long double>(i);
  const long double z = -x;
  long double k = 0, y = 1, p = 1 - static_cast<long double>(m);
  // The k = 0 term, 1/(1 - m). For m = 1 that is the excluded term itself, so the sum starts
  // empty.
  long double a = m == 1 ? 0.0L : 1 / p;
  long double t = 0;
  int steps = 0;
  do {
    k += 1;
    y = y * z / k;
    p += 1;
    // For m = 3, p runs -1, 0, 1, so k = 2 is skipped.
    if (p != 0) a += y / p;
    t = a == 0 ? 1.0L : std::fabs(y / a);
  } while (t > series_epsilon && ++steps < kMaxTerms);
  const long double lm = static_cast<long double>(m);
  return std::pow(z, lm - 1) * psi / std::tgamma(lm) - a;
}

long double en_continued_fraction(long long m, long double x) {
  const long double lm = static_cast<long double>(m);
  // The first two convergents, 1/x and 1/(x + m). Each later one needs only the two before it.
  long double p2 = 1, q2 = x, p1 = 1, q1 = x + lm;
  long double a = p1 / q1;
  bool settled = false;
  for (int k = 2; k < kMaxTerms && !settled; ++k) {
    // Odd steps add the order, even steps the argument.
    const long double y = k % 2 != 0 ? 1.0L : x;
    // For order 2 the numerators from k = 2 on are 1, 3, 2, 4.
    const long double c = k % 2 != 0 ? lm + (k - 1) / 2 : static_cast<long double>(k / 2);
    const long double p = p1 * y + p2 * c;
    const long double q = q1 * y + q2 * c;
    if (q != 0) {
      const long double r = p / q;
      // |(a - r) / r| <= series_epsilon, without a second division.
      settled = std::fabs(a - r) <= series_epsilon * std::fabs(r);
      a = r;
    }
    p2 = p1;
    p1 = p;
    q2 = q1;
    q1 = q;
    // Numerators and denominators grow without limit. Scaling all four by the same factor leaves
    // p/q and the recurrence unchanged and prevents overflow.
    if (std::fabs(p) > kScale) {
      p2 *= kInvScale;
      p1 *= kInvScale;
      q2 *= kInvScale;
      q1 *= kInvScale;
    }
  }
  return a * std::exp(-x);
}

// Ei next to its positive zero x0: gamma + ln x + x f cancels there, so a Taylor series in
// x - x0 (x0 in two parts) takes over. Coefficients Ei^(k)(x0)/k!, k = 1..15.
constexpr long double kEiZero = 0.372507410781366634467759793581L;
constexpr long double kEiZeroLo = -5.76792700071306141232647e-21L;
constexpr long double kEiNearZero = 0.01L;
constexpr long double kEiTaylor[] = {
    3.896215733907167310156503L,  -3.281607866398561670879044L, 6.522376145438925697728353L,
    -12.96969738353651703636357L, 27.88629796294204997855361L,  -62.37880152891541873078527L,
    143.5349488096750987841266L,  -337.1558271787468916821364L, 804.5318399821382506595322L,
    -1943.796645723498840655452L, 4743.765650402430835228269L,  -11673.46399116716364394669L,
    28926.9553054354508744516L,   -72107.94586837158996878002L, 180669.5585893919626172098L,
};

long double ei_near_zero(long double x) {
  const long double d = (x - kEiZero) - kEiZeroLo;
  long double s = 0;
  // There is no constant term because Ei(x0) = 0. The last pass also multiplies by d, so the
  // result keeps its relative accuracy as it shrinks to zero.
  for (int k = 14; k >= 0; --k) s = (s + kEiTaylor[k]) * d;
  return s;
}

}  // namespace

long double log_exact_one(long double x) {
  if (std::fabs(x - 1) <= dbl_epsilon) return 0;
  return std::log(x);
}

long double exp_integral_ei(long double x) {
  namespace c = cephes;
  if (std::isnan(x)) return x;
  if (x < 0) return -exp_integral_en(1, -x);
  // Must come before the x < 2 branch, whose range contains this window.
  if (std::fabs(x - kEiZero) < kEiNearZero) return ei_near_zero(x);
  if (x < 2) {
    const long double f = poly_eval(x, c::ei_A, 5) / poly_eval_monic(x, c::ei_B, 6);
    const long double r = euler_gamma_l + log_exact_one(x) + x * f;
    // At x = 0 the logarithm is -inf, which is how li(1) ends up as -DBL_MAX with errno set.
    if (!std::isfinite(r)) {
      errno = EINVAL;
      return -kMaxDouble;
    }
    return r;
  }
  const long double w = 1 / x;
  long double f;
  // The table suffixes do not follow the order of the ranges: A6 serves [2, 4), and A3 everything
  // from 64 up.
  if (x < 4) {
    f = poly_eval(w, c::ei_A6, 7) / poly_eval_monic(w, c::ei_B6, 7);
  } else if (x < 8) {
    f = poly_eval(w, c::ei_A5, 7) / poly_eval_monic(w, c::ei_B5, 8);
  } else if (x < 16) {
    f = poly_eval(w, c::ei_A2, 9) / poly_eval_monic(w, c::ei_B2, 9);
  } else if (x < 32) {
    f = poly_eval(w, c::ei_A4, 7) / poly_eval_monic(w, c::ei_B4, 8);
  } else if (x < 64) {
    f = poly_eval(w, c::ei_A7, 5) / poly_eval_monic(w, c::ei_B7, 5);
  } else {
    f = poly_eval(w, c::ei_A3, 8) / poly_eval_monic(w, c::ei_B3, 9);
  }
  const long double r = std::exp(x) * w * (1 + w * f);
  // Extended range still holds e^1000; what matters is the double the caller receives.
  if (!std::isfinite(static_cast<double>(r))) return ei_overflow();
  return r;
}

long double exp_integral_en(int n, long double x) {
  if (std::isnan(x)) return x;
  // Widened before taking the absolute value, since that of INT_MIN does not fit an int.
  const long long m = std::llabs(static_cast<long long>(n));
  if (x < 0) x = 0;
  if (x >= kMaxDouble) return 0;
  // E_n(0) = 1/(n - 1), so order 3 gives 0.5; orders 0 and 1 diverge. Testing this before n == 0
  // keeps that branch from dividing by zero.
  if (x == 0) return m <= 1 ? kMaxDouble : 1 / static_cast<long double>(m - 1);
  if (n == 0) return std::exp(-x) / x;
  if (m >= 50) return en_uniform(static_cast<long double>(m), x);
  if (x < 1) return en_power_series(m, x);
  return en_continued_fraction(m, x);
}

long double log_integral(long double x) {
  if (std::isnan(x)) return x;
  if (x <= min_normal_d) return 0;
  // Below 1 the logarithm is negative, so li(0.5) becomes -E_1(0.693).
  return exp_integral_ei(log_exact_one(x));
}

}  // namespace kx::math
