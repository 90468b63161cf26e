#include "bessel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "digamma.h"
#include "math_constants.h"

namespace kx::math {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kSeriesTol = 1e-13;
constexpr long double kAsymTol = 1e-14;
constexpr long double kPi = pi_l;

// Convergent cases need a few hundred terms; huge orders (up to 2^31) with large x would
// otherwise loop for seconds. A sum that has not converged by then has no usable value.
constexpr int64_t kMaxTerms = int64_t{1} << 22;

// Order-dependent switch to the large-argument expansions: true when d(x) >= bound.
bool use_asymptotic(long double x, long double centre, long double bound) {
  const long double d = x > centre ? (x - centre) * (x - centre) : x - centre;
  return bound <= d;
}

// ln Gamma(nu + 1); integer orders come from a table filled once by the same run-time call,
// which costs as much as the rest of a short series.
long double log_gamma_order(long double nu) {
  constexpr int kTable = 256;
  static const auto table = [] {
    std::array<long double, kTable> t{};
    for (int i = 0; i < kTable; ++i) t[i] = std::lgamma(static_cast<long double>(i) + 1);
    return t;
  }();
  if (nu >= 0 && nu < kTable && nu == std::trunc(nu)) return table[static_cast<int>(nu)];
  return std::lgamma(nu + 1);
}

// h^nu / Gamma(nu + 1) with h = x/2, from ln h.
long double leading_term(long double nu, long double log_h) {
  return std::exp(nu * log_h - log_gamma_order(nu));
}

// digamma(1) = -gamma, which the digamma routine returns exactly for the integer 1.
constexpr long double kDigammaOne = -euler_gamma_l;

// Half the argument truncated: the series never stop before their index passes it.
long double min_index(long double h) { return std::trunc(h); }

// A value with an estimate of its absolute error: rounding in the largest term handled plus
// the first term left out.
struct Estimate {
  long double value;
  long double error;
};

constexpr long double kRound = 0x1p-63L;

// Near the order-dependent switch of large orders the Hankel terms first grow by many powers
// of ten and the sum cancels (J_50(35) came out 2% off, I_50(33) as -1.3e8); the callers then
// compare with the convergent power series and keep whichever is sounder.
Estimate hankel_jy(long double nu, long double x, bool is_y) {
  const long double a0 = is_y ? 2 / std::sqrt(2 * kPi * x) : 1 / std::sqrt(half_pi_l * x);
  long double P = a0, Q = 0, term = a0, s = 0.5L, peak = a0, left_out = 0;
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    if (std::fabs(term) <= kAsymTol) {
      left_out = std::fabs(term);
      break;
    }
    const long double prev = std::fabs(term);
    term = term * (nu - s) * (nu + s) / (2 * x * k);
    const long double mag = std::fabs(term);
    if (s > nu && (is_y ? mag > prev : mag >= prev)) {
      left_out = prev;
      break;
    }
    if (!std::isfinite(term)) return {kNaN, kInf};
    peak = std::fmax(peak, mag);
    if (k % 2 == 0) {
      P -= term;
      term = -term;
    } else {
      Q = is_y ? Q + term : Q - term;
    }
    s += 1;
  }
  const long double phi = x - half_pi_l * (nu + 0.5L);
  const long double v =
      is_y ? P * std::sin(phi) + Q * std::cos(phi) : P * std::cos(phi) + Q * std::sin(phi);
  return {v, peak * kRound + left_out};
}

Estimate hankel_i(long double nu, long double x) {
  const long double a0 = 1 / std::sqrt(half_pi_l * x);
  long double P = a0, Q = 0, term = a0, s = 0.5L, peak = a0, left_out = 0;
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    if (std::fabs(term) <= kAsymTol) {
      left_out = std::fabs(term);
      break;
    }
    const long double prev = std::fabs(term);
    term = term * (nu - s) * (nu + s) / (2 * x * k);
    if (s > nu && std::fabs(term) >= prev) {
      left_out = prev;
      break;
    }
    if (!std::isfinite(term)) return {kNaN, kInf};
    peak = std::fmax(peak, std::fabs(term));
    if (k % 2 == 0) {
      P += term;
    } else {
      Q -= term;
    }
    s += 1;
  }
  const long double arg = 0.5L * (2 * x);
  const long double ch = std::cosh(arg);
  // Past the range of long double cosh and sinh overflow together and inf - inf would give
  // NaN; the e^-x part is negligible there.
  if (std::isinf(ch)) return {(P + Q) * kInf, 0};
  // Relative to the scale a0 of P + Q, as the series estimate is relative to its sum.
  return {P * ch + Q * std::sinh(arg), (peak * kRound + left_out) / a0};
}

// Good enough to keep without trying the series.
bool sound(const Estimate &e, long double scale, long double tolerance) {
  return e.error <= tolerance * scale;
}

}  // namespace

namespace {

// Power series of J; the error estimate is the rounding in the largest term (the terms
// alternate, so that is where cancellation loses digits).
Estimate series_j(long double nu, long double x) {
  const long double h = x / 2;
  if (h <= 0) return {nu == 0 ? 1.0L : 0.0L, 0};
  const long double m = min_index(h);
  const long double h2 = h * h;
  long double t = leading_term(nu, std::log(h)), S = t, peak = std::fabs(t);
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    t = t * -h2 / ((nu + k) * k);
    S += t;
    peak = std::fmax(peak, std::fabs(t));
    // Absolute for results of order one; relative for small results, which an absolute test
    // would cut off after their first term or two.
    if (k > m && std::fabs(t) <= kSeriesTol * std::fmin(1.0L, std::fabs(S)))
      return {S, peak * kRound};
    if (!std::isfinite(S)) return {S, 0};
  }
  return {kNaN, kInf};
}

}  // namespace

long double bessel_j_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return 0;  // the oscillation dies out as 1/sqrt(x)
  if (use_asymptotic(x, 8.5L, 13.69L + nu * nu / 4)) {
    const Estimate a = hankel_jy(nu, x, false);
    if (sound(a, 1 / std::sqrt(x), 1e-13L)) return a.value;
    const Estimate s = series_j(nu, x);
    return s.error < a.error ? s.value : a.value;
  }
  return series_j(nu, x).value;
}

namespace {

Estimate series_y(long double nu, long double x) {
  const long double h = x / 2;
  const long double m = min_index(h);
  const long double h2 = h * h;
  const long double log_h = std::log(h);
  const long double t0 = leading_term(nu, log_h);
  long double F = 2 * log_h - kDigammaOne - digamma(nu + 1);
  long double c = t0 / kPi;
  long double S = F * c, peak = std::fabs(S);
  bool converged = false;
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    const long double inv_k = 1.0L / k, inv_nk = 1 / (nu + k);
    F -= inv_k + inv_nk;
    c = c * -h2 * (inv_k * inv_nk);
    S += F * c;
    peak = std::fmax(peak, std::fabs(F * c));
    if (k > m && std::fabs(F * c) < kSeriesTol) {
      converged = true;
      break;
    }
  }
  if (!converged) return {kNaN, kInf};
  const int64_t n = static_cast<int64_t>(std::trunc(nu));
  if (n > 0) {
    long double u = 1 / (kPi * nu * t0);
    S -= u;
    for (int64_t j = n - 1; j >= 1; --j) {
      u = u * h2 / ((n - j) * static_cast<long double>(j));
      S -= u;
      if (!std::isfinite(u)) break;  // -inf already; more steps change nothing
    }
  }
  return {S, peak * kRound};
}

}  // namespace

long double bessel_y_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return 0;
  if (use_asymptotic(x, 8.5L, 13.69L + nu * nu / 4)) {
    const Estimate a = hankel_jy(nu, x, true);
    if (sound(a, 1 / std::sqrt(x), 1e-13L)) return a.value;
    const Estimate s = series_y(nu, x);
    return s.error < a.error ? s.value : a.value;
  }
  return series_y(nu, x).value;
}

long double bessel_i_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return kInf;
  // The series has no cancellation (all terms positive), so it takes over whenever the
  // expansion is less than sound.
  if (use_asymptotic(x, 9, 0.2L * nu * nu + 25)) {
    const Estimate a = hankel_i(nu, x);
    if (sound(a, 1, 0x1p-53L)) return a.value;
  }
  const long double h = x / 2;
  if (h <= 0) return nu == 0 ? 1 : 0;
  const long double m = min_index(h);
  const long double h2 = h * h;
  long double t = leading_term(nu, std::log(h)), S = t;
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    t = t * h2 / ((nu + k) * k);
    S += t;
    if (k > m && t <= kSeriesTol * S) return S;
    if (!std::isfinite(S)) return S;
  }
  return kNaN;
}

namespace {

// One sequence of the backward recurrence for K, with y(N) = 1 and y(N+1) = 0:
//   y(k-1) = (b y(k) - (k+1) y(k+1)) / ((k-1) - A/k),  b = 2(x + k) at step k.
// It is carried without dividing: with E(k) = k(k-1) - A, the values are kept multiplied by
// E(k) E(k+1) ... E(N), and so is the running sum; y(0)/sum is the same ratio. One sequence
// at a time keeps the loop within the x87 registers.
// Returns y(0) / (y(0) + ... + y(N-1)).
long double backward_ratio(long double A, long double b, int64_t N) {
  long double y1 = 1, y2 = 0, sum = 0, e_next = 1;
  for (int64_t k = N; k >= 1; --k) {
    const long double kk = static_cast<long double>(k);
    const long double e = kk * (kk - 1) - A;
    const long double y0 = kk * (b * y1 - (kk + 1) * e_next * y2);
    sum = sum * e + y0;
    y2 = y1;
    y1 = y0;
    e_next = e;
    b -= 2;
    if (std::fabs(sum) > 0x1p+8000L) {  // keep within range; the ratio is unchanged
      y1 *= 0x1p-8000L;
      y2 *= 0x1p-8000L;
      sum *= 0x1p-8000L;
    }
  }
  return y1 / sum;
}

}  // namespace

long double bessel_k_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (use_asymptotic(x, 10.5L, 0.185L * nu * nu + 25)) {
    const long double a0 = std::sqrt(half_pi_l / x);
    long double S = a0, term = a0, s = 0.5L;
    for (int64_t k = 1; k < kMaxTerms; ++k) {
      if (std::fabs(term) <= kAsymTol) break;
      const long double prev = std::fabs(term);
      term = term * (nu + s) * (nu - s) / (2 * x * k);
      if (s > nu && std::fabs(term) >= prev) break;
      if (!std::isfinite(term)) return kNaN;
      S += term;
      s += 1;
    }
    return S * std::exp(-0.5L * (2 * x));
  }

  const int64_t n = static_cast<int64_t>(std::trunc(nu));
  const long double h = x / 2;
  if (x < 1.5L + 0.5L * nu) {
    const long double m = min_index(h);
    const long double h2 = h * h;
    const long double log_h = std::log(h);
    const long double t0 = leading_term(nu, log_h);
    long double F = 2 * log_h - kDigammaOne - digamma(nu + 1);
    long double c = 0.5L * t0;
    if (n % 2 == 0) c = -c;
    long double S = c * F;
    bool converged = false;
    for (int64_t k = 1; k < kMaxTerms; ++k) {
      const long double inv_k = 1.0L / k, inv_nk = 1 / (nu + k);
      F -= inv_k + inv_nk;
      c = c * h2 * (inv_k * inv_nk);
      S += F * c;
      if (k > m && std::fabs(F * c) < kAsymTol) {
        converged = true;
        break;
      }
    }
    if (!converged) return kNaN;
    if (n > 0) {
      long double u = 0.5L / (nu * t0);
      S += u;
      for (int64_t j = n - 1; j >= 1; --j) {
        u = u * -h2 / ((n - j) * static_cast<long double>(j));
        S += u;
        if (!std::isfinite(u)) return kInf;  // the leading finite-part term dominates
      }
    }
    return S;
  }

  // Backward recurrence for K_mu and K_(mu+1), then upward in the order.
  // N only counts steps, so the double power serves (the long double one takes microseconds).
  const double root = std::pow(static_cast<double>(x), 0.333);
  const int64_t N = static_cast<int64_t>(std::trunc((12 / root) * (12 / root)));
  const long double mu = nu - n;
  const long double A0 = mu * mu - 0.25L;
  const long double A1 = (mu + 1) * (mu + 1) - 0.25L;
  const long double b = 2 * (x + N);
  const long double f = std::sqrt(half_pi_l / x) * std::exp(-x);
  long double k0 = backward_ratio(A0, b, N) * f;
  if (n == 0) return k0;
  long double k1 = backward_ratio(A1, b, N) * f;
  for (int64_t i = 1; i <= n - 1; ++i) {
    const long double k2 = k0 + (2 * (mu + i) / x) * k1;
    k0 = k1;
    k1 = k2;
    if (std::isinf(k1)) return kInf;  // keeps growing: no need to go on
  }
  return k1;
}

// ---- integer orders with sign and order reduction ----

namespace {
// -n without overflow for n = INT_MIN, and the parity of n.
long double abs_order(int n) { return std::fabs(static_cast<long double>(n)); }
bool odd(int n) { return (n & 1) != 0; }
}  // namespace

long double bessel_jn(int n, long double x) {
  const long double sign = odd(n) && (n < 0) != (x < 0) ? -1 : 1;
  return sign * bessel_j_core(abs_order(n), std::fabs(x));
}

long double bessel_yn(int n, long double x) {
  if (x <= min_normal_d) return n < 0 && odd(n) ? kInf : -kInf;
  const long double sign = n < 0 && odd(n) ? -1 : 1;
  return sign * bessel_y_core(abs_order(n), x);
}

long double bessel_in(int n, long double x) {
  if (x >= 0) return bessel_i_core(abs_order(n), x);
  const long double sign = odd(n) ? -1 : 1;
  return sign * bessel_i_core(abs_order(n), -x);
}

long double bessel_kn(int n, long double x) {
  if (x <= min_normal_d) return kInf;
  return bessel_k_core(abs_order(n), x);
}

}  // namespace kx::math
