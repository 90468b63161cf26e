// Debye's expansions of J and Y in powers of 1/nu, uniform in x/nu away from the turning point
// x = nu. They replace the continued fractions and recurrences for large orders, whose work
// grows with nu and |x - nu| (no result at all past a few million), at a cost independent of
// both.
#include <array>
#include <cmath>
#include <limits>

#include "bessel_methods.h"
#include "math_constants.h"

namespace kx::math::bessel_detail {

namespace {

constexpr int kTerms = 16;
constexpr int kDegree = 3 * kTerms;
using Poly = std::array<long double, kDegree + 4>;

// Coefficients of Debye's polynomials u_k(p), by u_(k+1) = p^2 (1 - p^2) u_k'/2 +
// (1/8) integral from 0 to p of (1 - 5 s^2) u_k(s) ds, u_0 = 1; u_k has the powers k ... 3k.
const std::array<Poly, kTerms> &debye_polys() {
  static const std::array<Poly, kTerms> polys = [] {
    std::array<Poly, kTerms> u{};
    u[0][0] = 1;
    for (int k = 0; k + 1 < kTerms; ++k) {
      for (int m = 0; m <= 3 * k; ++m) {
        const long double a = u[k][m];
        if (a == 0) continue;
        u[k + 1][m + 1] += a * (0.5L * m + 0.125L / (m + 1));
        u[k + 1][m + 3] -= a * (0.5L * m + 0.625L / (m + 3));
      }
    }
    return u;
  }();
  return polys;
}

// u_k(p) (rotated = false) or, with p standing for i p, the real factor of u_k(i p): i^m is
// +-1 for even k and +-i for odd k, whose i the caller accounts for.
long double eval_poly(const Poly &c, int k, long double p, bool rotated) {
  const long double p2 = rotated ? -p * p : p * p;
  long double s = 0;
  for (int m = 3 * k; m >= k; m -= 2) s = s * p2 + c[m];
  for (int m = 0; m < k; ++m) s *= p;
  if (rotated && (k / 2) % 2 == 1) s = -s;  // the i^k of the lowest power
  return s;
}

// Sums of u_k / nu^k to the extended precision, split into the even and the odd k; false when
// the terms stop shrinking before that (too close to the turning point for this order).
bool debye_sums(long double nu, long double p, bool rotated, long double &even, long double &odd) {
  const auto &u = debye_polys();
  even = 1;
  odd = 0;
  long double scale = 1, prev = std::numeric_limits<long double>::infinity();
  for (int k = 1; k < kTerms; ++k) {
    scale /= nu;
    const long double term = eval_poly(u[k], k, p, rotated) * scale;
    const long double size = std::fabs(term);
    if (size > prev) return false;
    prev = size;
    (k % 2 == 0 ? even : odd) += term;
    if (size <= kEps / 4 * (std::fabs(even) + std::fabs(odd))) return true;
  }
  return false;
}

}  // namespace

bool debye_jy(long double nu, long double x, long double &j, long double &y) {
  if (!(nu >= 1)) return false;
  // t = tanh(alpha) below the turning point, tan(beta) above; nu - x is exact here.
  const long double t = std::sqrt(std::fabs(nu - x) * (nu + x)) / nu;
  if (t == 0) return false;
  const long double p = 1 / t;
  long double even, odd;
  if (x < nu) {
    if (!debye_sums(nu, p, false, even, odd)) return false;
    // eta = nu (atanh t - t), without the cancellation for small t
    long double g;
    if (t < 0.25L) {
      const long double t2 = t * t;
      long double s = 0, pw = 1;
      for (int m = 3; m < 80; m += 2) {
        pw *= t2;
        const long double term = pw / m;
        s += term;
        if (term < kEps / 4 * s) break;
      }
      g = s * t;
    } else {
      const long double one_minus_t = (x / nu) * (x / nu) / (1 + t);
      g = 0.5L * std::log1p(2 * t / one_minus_t) - t;
    }
    const long double eta = nu * g, root = std::sqrt(2 * pi_l * nu * t);
    j = std::exp(-eta) / root * (even + odd);
    y = -2 * std::exp(eta) / root * (even - odd);
    return true;
  }
  if (!debye_sums(nu, p, true, even, odd)) return false;
  // xi = nu (tan beta - beta) - pi/4 = s - nu atan(s/nu) - pi/4 with s = sqrt(x^2 - nu^2).
  long double c, s;
  if (t < 0.25L) {
    const long double t2 = t * t;
    long double sum = 0, pw = 1;
    for (int m = 3; m < 80; m += 2) {
      pw *= -t2;
      const long double term = pw / m;
      sum -= term;
      if (std::fabs(term) < kEps / 4 * std::fabs(sum)) break;
    }
    const long double xi = nu * (sum * t) - pi_l / 4;
    c = std::cos(xi);
    s = std::sin(xi);
  } else if (t < 1) {
    const long double xi = nu * (t - std::atan(t)) - pi_l / 4;
    c = std::cos(xi);
    s = std::sin(xi);
  } else {
    // Far above the turning point xi is as large as x: s in two parts (its square is exact
    // as a product and a correction), and xi = (s - (nu/2 + 1/4) pi) + nu atan(nu/s), the first
    // reduced exactly, so that the phase keeps its last bits at any size.
    const long double a = x - nu, b = x + nu;
    const long double sq = a * b, sq_lo = std::fma(a, b, -sq);
    const long double s_hi = std::sqrt(sq);
    const long double s_lo = (std::fma(-s_hi, s_hi, sq) + sq_lo) / (2 * s_hi);
    const long double r = s_lo + nu * std::atan(nu / s_hi);
    const SinCos sx = sin_cos_fast(s_hi), st = phase_shift(nu);
    const long double ca = sx.cos * st.cos + sx.sin * st.sin;
    const long double sa = sx.sin * st.cos - sx.cos * st.sin;
    const long double cr = std::cos(r), sr = std::sin(r);
    c = ca * cr - sa * sr;
    s = sa * cr + ca * sr;
  }
  const long double amp = std::sqrt(2 / (pi_l * nu * t));
  j = amp * (c * even + s * odd);
  y = amp * (s * even - c * odd);
  return true;
}

}  // namespace kx::math::bessel_detail
