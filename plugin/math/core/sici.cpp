#include "sici.h"

#include <cmath>

#include "cephes_tables.h"
#include "math_constants.h"
#include "poly_eval.h"

namespace kx::math {
namespace {

namespace c = cephes;

constexpr long double kMax = max_double;
constexpr long double kFarSiCi = 1e9;
constexpr long double kHypTolerance = 1e-13;
constexpr int kHypSettled = 11;
// 3F0 terms pass their minimum near k = x/2 <= 500; this only bounds pathological calls.
constexpr int kHypMaxTerms = 100000;
constexpr int kSeriesMaxTerms = 10000;

struct SiCi {
  long double si, ci;
};

// Power series of Si and of Ci - gamma - ln x, summed to the extended precision. The
// double-precision rational forms left absolute errors near 1e-17, thousands of ULPs of Ci
// next to its zeros; the series keep them near 1e-19.
SiCi sici_series(long double x) {
  const long double z = x * x;
  long double si = x, ci = 0, t = 1;  // t = (-1)^k x^(2k) / (2k)!
  for (int k = 1; k < 100; ++k) {
    t *= -z / ((2 * k - 1) * (2 * k));
    const long double tc = t / (2 * k);
    const long double ts = t * x / (2 * k + 1);  // (-1)^k x^(2k+1) / (2k+1)!
    ci += tc;
    si += ts / (2 * k + 1);
    if (std::fabs(tc) < 0x1p-66L) break;
  }
  return {si, euler_gamma_l + std::log(x) + ci};
}

// x > 0 finite.
SiCi sici_positive(long double x) {
  if (x <= 4) return sici_series(x);
  if (x > kFarSiCi) {
    // f(x) = 1/x and g(x) = 1/x^2 to the extended precision here (their next terms are
    // 2/x^2 and 6/x^2 relative). sin(x)/x alone lost the g term, which near the zeros of sin
    // is all of Ci: Ci(1e10) was off by 1e6 ULP.
    const long double s = std::sin(x), co = std::cos(x), xx = x * x;
    return {half_pi_l - co / x - s / xx, s / x - co / xx};
  }
  const long double z = 1 / (x * x);
  long double f, g;
  if (x < 8) {
    f = poly_eval(z, c::sici_FN4, 6) / (x * poly_eval_monic(z, c::sici_FD4, 7));
    g = z * poly_eval(z, c::sici_GN4, 7) / poly_eval_monic(z, c::sici_GD4, 7);
  } else {
    f = poly_eval(z, c::sici_FN8, 8) / (x * poly_eval_monic(z, c::sici_FD8, 8));
    g = z * poly_eval(z, c::sici_GN8, 8) / poly_eval_monic(z, c::sici_GD8, 9);
  }
  const long double s = std::sin(x), co = std::cos(x);
  return {half_pi_l - f * co - g * s, f * s - g * co};
}

// Shi(x) and the part of Chi(x) beyond gamma + ln x, for finite x >= 8.
struct ShiChiLarge {
  long double shi, chi_sum;
};

ShiChiLarge shichi_large(long double x, bool chi) {
  if (x < 18) {
    const long double k = std::exp(x) / x;
    const long double u = (576 / x - 52) * 0.1L;
    return {k * chebyshev_eval(u, c::shichi_S1, 22), k * chebyshev_eval(u, c::shichi_C1, 23)};
  }
  // At exactly 88 Chi stays on the Chebyshev form while Shi moves to the asymptotic one.
  if (x < 88 || (chi && x == 88)) {
    const long double k = std::exp(x) / x;
    const long double u = (6336 / x - 212) * (1.0L / 70);
    return {k * chebyshev_eval(u, c::shichi_S2, 23), k * chebyshev_eval(u, c::shichi_C2, 24)};
  }
  if (x > 1000) return {kMax, kMax};
  const long double w = 4 / (x * x);
  const long double a = hypergeometric_sum(0.5L, 1, 1, w);
  const long double b = hypergeometric_sum(1, 1, 1.5L, w);
  const long double ch = std::cosh(x), sh = std::sinh(x);
  return {ch / x * a + sh / (x * x) * b, sh / x * a + ch / (x * x) * b};
}

struct ShiChiSmall {
  long double shi, chi;
};

// Power series for 0 < x < 8.
ShiChiSmall shichi_series(long double x) {
  const long double z = x * x;
  long double a = 1, s = 1, cs = 0, k = 2;
  int steps = 0;
  do {
    a = a * z / k;
    cs += a / k;
    k += 1;
    a = a / k;
    s += a / k;
    k += 1;
  } while (std::fabs(a / s) > series_epsilon && ++steps < kSeriesMaxTerms);
  return {x * s, euler_gamma_l + std::log(x) + cs};
}

}  // namespace

long double chebyshev_eval(long double x, const double *coef, int n) {
  long double b0 = coef[0], b1 = 0, b2 = 0;
  for (int i = 1; i < n; ++i) {
    b2 = b1;
    b1 = b0;
    b0 = x * b1 - b2 + coef[i];
  }
  return 0.5L * (b0 - b2);
}

long double hypergeometric_sum(long double a1, long double a2, long double a3, long double z) {
  if (z == 0) return 1;
  // A holds the dominant recent term, B the rest: small terms are not lost against large ones.
  long double big = 0, rest = 1, term = 1;
  long double prev = NAN, before_prev = NAN;
  int settled = 0;
  for (int k = 0; k < kHypMaxTerms; ++k) {
    const long double kk = k;
    term = term * z / (kk + 1) * (a1 + kk) * (a2 + kk) * (a3 + kk);
    if (!std::isfinite(term)) return prev;
    if (k == 0) {
      big = term;
    } else if (std::fabs(term) >= std::fabs(big) && std::fabs(term) >= std::fabs(rest)) {
      rest += big;
      big = term;
    } else if (std::fabs(big) >= std::fabs(rest) && std::fabs(big) >= std::fabs(term)) {
      rest += term;
    } else {
      big += term;
    }
    const long double total = big + rest;
    if (!std::isfinite(total)) {
      if (std::signbit(prev) == std::signbit(before_prev)) return prev;
      return 0.5L * (prev + before_prev);
    }
    if (std::fabs(total - prev) < kHypTolerance) {
      if (++settled == kHypSettled) return total;
    } else {
      settled = 0;
    }
    before_prev = prev;
    prev = total;
  }
  return prev;
}

long double sine_integral(long double x) {
  if (std::isnan(x)) return x;
  const long double ax = std::fabs(x);
  if (ax <= min_normal_d) return std::copysign(0.0L, x);
  const long double si = std::isinf(ax) ? half_pi_l : sici_positive(ax).si;
  return x < 0 ? -si : si;
}

long double cosine_integral(long double x) {
  if (std::isnan(x)) return x;
  const long double ax = std::fabs(x);
  if (ax <= min_normal_d) return -kMax;
  if (std::isinf(ax)) return 0;
  return sici_positive(ax).ci;
}

long double hyperbolic_sine_integral(long double x) {
  if (std::isnan(x)) return x;
  const long double ax = std::fabs(x);
  if (ax <= min_normal_d) return std::copysign(0.0L, x);
  const long double shi = ax < 8 ? shichi_series(ax).shi : shichi_large(ax, false).shi;
  return x < 0 ? -shi : shi;
}

long double hyperbolic_cosine_integral(long double x) {
  if (std::isnan(x)) return x;
  const long double ax = std::fabs(x);
  if (ax <= min_normal_d) return -kMax;
  if (ax < 8) return shichi_series(ax).chi;
  if (ax > 1000) return kMax;  // also at infinity, where ln x would make it +inf
  return (shichi_large(ax, true).chi_sum + std::log(ax)) + euler_gamma_l;
}

}  // namespace kx::math
