// Hankel's expansions for large x. The terms a_k(nu)/x^k first fall, then grow again once k is
// well past nu; the sum is kept only when it falls below one unit of the extended mantissa
// before that, with at most a few bits lost to terms larger than the first.
#include <cmath>

#include "bessel_methods.h"
#include "extended_pair.h"
#include "math_constants.h"
#include "trig_reduce.h"

namespace kx::math::bessel_detail {

namespace {

constexpr int kMaxTerms = 120;
constexpr long double kPeakLimit = 16;  // the largest term at most 16 times the first

constexpr auto kInverse = [] {  // 1/k
  struct {
    long double v[kMaxTerms];
  } t{};
  for (int k = 1; k < kMaxTerms; ++k) t.v[k] = 1.0L / k;
  return t;
}();

// The first terms of a_k(nu)/x^k, k = 0, 1, ..., through a callback; false when the sum cannot
// reach full precision. a_k = prod_{j=1..k} (4 nu^2 - (2j - 1)^2) / (k! 8^k).
template <typename Add>
bool hankel_terms(long double nu, long double x, Add add) {
  // Below these the smallest term (about e^-2x for small orders) is not small enough, or the
  // terms rise to e^(nu^2/2x) before they fall.
  if (x < 24 || x < nu * nu / 8) return false;
  const long double mu = 4 * nu * nu, inv_8x = 1 / (8 * x);
  long double term = 1;
  for (int k = 1; k < kMaxTerms; ++k) {
    const long double odd = 2 * k - 1;
    const long double prev = std::fabs(term);
    // Multiplications only: a division in this dependent chain costs three times as much.
    term *= (mu - odd * odd) * (inv_8x * kInverse.v[k]);
    const long double mag = std::fabs(term);
    if (mag > kPeakLimit) return false;
    if (mag <= kEps / 4) return true;  // the rest is below the rounding of the sum
    if (odd > 2 * nu && mag >= prev) return false;
    add(k, term);
  }
  return false;
}

}  // namespace

// sin and cos of (nu/2 + 1/4) pi, exact for the quarter multiples of integer orders.
SinCos phase_shift(long double nu) {
  long double t = std::fmod(nu / 2 + 0.25L, 2.0L);  // exact for the orders in use
  const long double q = std::nearbyint(2 * t);      // nearest multiple of 1/2
  const long double f = t - q / 2;                  // |f| <= 1/4
  const long double s = std::sin(pi_l * f), c = std::cos(pi_l * f);
  switch (static_cast<int>(q) & 3) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

bool hankel_jy(long double nu, long double x, long double &j, long double &y) {
  long double p = 1, q = 0;
  const bool ok = hankel_terms(nu, x, [&](int k, long double t) {
    // P = a0 - a2/x^2 + a4/x^4 ..., Q = a1/x - a3/x^3 + ...
    const bool negative = (k / 2) % 2 == 1;
    (k % 2 == 0 ? p : q) += negative ? -t : t;
  });
  if (!ok) return false;
  // phi = x - theta; its sine and cosine from those of x (reduced exactly at any size) and of
  // theta, so that no rounding of x - theta enters.
  const SinCos sx = sin_cos_fast(x), st = phase_shift(nu);
  const long double cos_phi = sx.cos * st.cos + sx.sin * st.sin;
  const long double sin_phi = sx.sin * st.cos - sx.cos * st.sin;
  const long double a0 = std::sqrt(2 / (pi_l * x));
  j = a0 * (p * cos_phi - q * sin_phi);
  y = a0 * (p * sin_phi + q * cos_phi);
  return true;
}

bool hankel_upward_jy(long double nu, long double x, long double &j, long double &y) {
  // The step count is bounded like every other loop here (orders in the millions at most).
  if (!(nu < x) || nu > 0x1p22L) return false;
  const long double n = std::floor(nu), mu = nu - n;
  long double j0, y0, j1, y1;
  if (!hankel_jy(mu, x, j0, y0) || !hankel_jy(mu + 1, x, j1, y1)) return false;
  if (n == 0) {
    j = j0;
    y = y0;
    return true;
  }
  // Both solutions grow or oscillate upward while the order stays below x: stable steps. Each
  // 2 (mu + k)/x is divided afresh: k times one rounded 2/x repeats one error at every step,
  // which acts like a shifted x (hundreds of ULPs next to a zero after a hundred steps).
  for (long double k = 1; k < n; k += 1) {
    const long double f = 2 * (mu + k) / x;
    const long double j2 = f * j1 - j0, y2 = f * y1 - y0;
    j0 = j1;
    j1 = j2;
    y0 = y1;
    y1 = y2;
  }
  j = j1;
  y = y1;
  return true;
}

bool hankel_upward_pair(bool is_y, long double nu, long double x, long double &out) {
  if (!(nu < x) || nu != std::floor(nu) || nu > kPairMaxOrder) return false;
  // P - 1 and Q of orders 0 and 1; P's leading 1 is kept apart, exact.
  long double p[2] = {0, 0}, q[2] = {0, 0};
  for (int order = 0; order < 2; ++order) {
    const bool ok = hankel_terms(order, x, [&](int k, long double t) {
      const bool negative = (k / 2) % 2 == 1;
      (k % 2 == 0 ? p[order] : q[order]) += negative ? -t : t;
    });
    if (!ok) return false;
  }
  ExtPair s, c;
  if (!sin_cos_pair(x, s, c)) return false;
  // With a = s + c and b = s - c, the phases x - pi/4 and x - 3 pi/4 give (up to the common
  // factor 1/sqrt(pi x)): J0 = P0 a - Q0 b, Y0 = P0 b + Q0 a, J1 = P1 b + Q1 a, Y1 = Q1 b - P1 a.
  const ExtPair a = s + c, b = s - c;
  ExtPair lo, hi;
  if (is_y) {
    lo = b + ExtPair{p[0] * b.hi + q[0] * a.hi, 0};
    hi = -a + ExtPair{q[1] * b.hi - p[1] * a.hi, 0};
  } else {
    lo = a + ExtPair{p[0] * a.hi - q[0] * b.hi, 0};
    hi = b + ExtPair{p[1] * b.hi + q[1] * a.hi, 0};
  }
  const ExtPair v = upward_pair(lo, hi, nu, x);
  out = (v.hi + v.lo) / std::sqrt(pi_l * x);
  return true;
}

ExtPair upward_pair(ExtPair order0, ExtPair order1, long double n, long double x) {
  if (n == 0) return order0;
  ExtPair lo = order0, hi = order1;
  for (long double k = 1; k < n; k += 1) {
    const long double f_hi = 2 * k / x;  // 2k/x = f_hi + f_lo
    const ExtPair fx = two_product(f_hi, x);
    const ExtPair f{f_hi, ((2 * k - fx.hi) - fx.lo) / x};
    const ExtPair next = f * hi - lo;
    lo = hi;
    hi = next;
  }
  return hi;
}

bool hankel_i(long double nu, long double x, long double &i) {
  // e^-x times the second solution is below the rounding of the first once x >= 24.
  long double s = 1;
  if (!hankel_terms(nu, x, [&](int k, long double t) { s += k % 2 ? -t : t; })) return false;
  // e^x overflows (ERANGE) only where the result is far past the double range anyway.
  i = std::exp(x) * (s / std::sqrt(2 * pi_l * x));
  return true;
}

bool hankel_k(long double nu, long double x, long double &k) {
  long double s = 1;
  if (!hankel_terms(nu, x, [&](int, long double t) { s += t; })) return false;
  k = std::exp(-x) * (s * std::sqrt(pi_l / (2 * x)));
  return true;
}

}  // namespace kx::math::bessel_detail
