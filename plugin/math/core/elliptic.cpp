#include "elliptic.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <numbers>

#include "fast_round.h"
#include "trig_reduce.h"

namespace kx::math {
namespace {

constexpr long double kThird = 1.0L / 3.0L;
constexpr long double kHalfPi = std::numbers::pi_v<long double> / 2;
constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

// Duplication stops once every deviation is below these; the series then has full accuracy.
constexpr long double kTolRF = 0.000690533966002488095771L;   // 2^-10.5
constexpr long double kTolRDJ = 0.000488281250000000206676L;  // just above 2^-11
constexpr long double kTolRC = 0.000391740226183386685010L;
// Duplication shrinks the spread fourfold per step; the cap only matters for NaN or infinities.
// A mean that is no longer finite stays so and makes the result NaN: the loops stop there
// (R_J's inner R_C loops made 10,000 steps of it, 20 ms a call).
constexpr int kMaxSteps = 100;

// |(mu - v)/mu| < tol for each v, tested as |mu - v| < tol |mu| so that the loops divide only
// once, after the last step. NaN fails the test, as it fails the quotient form.
bool near_mean(long double tol, long double mu, long double a, long double b, long double c) {
  const long double bound = tol * std::fabs(mu);
  return std::fabs(mu - a) < bound && std::fabs(mu - b) < bound && std::fabs(mu - c) < bound;
}

bool near_mean(long double tol, long double mu, long double a, long double b, long double c,
               long double d) {
  return near_mean(tol, mu, a, b, c) && std::fabs(mu - d) < tol * std::fabs(mu);
}

long double lambda_of(long double x, long double y, long double z) {
  const long double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
  return sx * (sy + sz) + sy * sz;
}

long double set_domain_error() {
  errno = EINVAL;
  return kNaN;
}

// The closing series of R_F and R_D on the deviations of the last step.
long double rf_series(long double mu, long double dx, long double dy, long double dz) {
  const long double e2 = dx * dy - dz * dz;
  const long double e3 = dx * dy * dz;
  return (1 + (e2 / 24 - 0.1L - (3.0L / 44) * e3) * e2 + e3 / 14) / std::sqrt(mu);
}

long double rd_series(long double sigma, long double f, long double mu, long double dx,
                      long double dy, long double dz) {
  constexpr long double c1 = 3.0L / 14, c2 = 1.0L / 6, c3 = 9.0L / 22, c4 = 3.0L / 26;
  const long double a = dx * dy, b = dz * dz;
  const long double c = a - b, d = a - 6 * b, e = d + 2 * c;
  const long double s1 = d * (-c1 + 0.25L * c3 * d - 1.5L * c4 * dz * e);
  const long double s2 = dz * (c2 * e + dz * (-c3 * c + dz * c4 * a));
  return 3 * sigma + f * (1 + s1 + s2) / (mu * std::sqrt(mu));
}

// Folds phi into [-pi/2, pi/2]; m is the number of multiples of pi taken off.
struct Folded {
  long double m, s, c;
};

Folded fold(long double phi) {
  const long double m = floor_fast(0.5L + phi / kPi);
  const long double p = phi - m * kPi;
  const SinCos sc = sin_cos_fast(p);
  return {m, sc.sin, sc.cos};
}

// R_F and R_D of the same (x, y, z) in one pass. Both duplicate the same triple with the same
// lambda, so the shared steps are done once (the square roots dominate a step); each integral
// keeps the deviations of the step where its own test stops it, as it would alone.
struct RfRd {
  long double rf, rd;
};

RfRd carlson_rf_rd(long double x, long double y, long double z) {
  long double f_mu = 0, fx = 0, fy = 0, fz = 0;                    // the triple where R_F stopped
  long double sigma = 0, f = 1, d_mu = 0, rx = 0, ry = 0, rz = 0;  // and where R_D stopped
  bool rf_done = false, rd_done = false;
  for (int i = 0; i < kMaxSteps; ++i) {
    const bool last = i == kMaxSteps - 1;
    if (!rf_done) {
      f_mu = (x + y + z) * kThird;
      fx = x, fy = y, fz = z;
      rf_done = near_mean(kTolRF, f_mu, x, y, z) || last || !std::isfinite(f_mu);
    }
    if (!rd_done) {
      d_mu = 0.2L * (x + y + 3 * z);
      rx = x, ry = y, rz = z;
      rd_done = near_mean(kTolRDJ, d_mu, x, y, z) || last || !std::isfinite(d_mu);
    }
    if (rf_done && rd_done) break;
    const long double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
    const long double l = sx * (sy + sz) + sy * sz;
    if (!rd_done) {
      sigma += f / (sz * (z + l));
      f *= 0.25L;
    }
    x = (x + l) * 0.25L;
    y = (y + l) * 0.25L;
    z = (z + l) * 0.25L;
  }
  const long double fi = 1 / f_mu, di = 1 / d_mu;
  return {rf_series(f_mu, 2 - (f_mu + fx) * fi, 2 - (f_mu + fy) * fi, 2 - (f_mu + fz) * fi),
          rd_series(sigma, f, d_mu, (d_mu - rx) * di, (d_mu - ry) * di, (d_mu - rz) * di)};
}

}  // namespace

long double carlson_rf(long double x, long double y, long double z) {
  long double mu = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    mu = (x + y + z) * kThird;
    // At the cap the series takes the deviations of the last test, as after a stop.
    if (near_mean(kTolRF, mu, x, y, z) || i == kMaxSteps - 1 || !std::isfinite(mu)) break;
    const long double l = lambda_of(x, y, z);
    x = (x + l) * 0.25L;
    y = (y + l) * 0.25L;
    z = (z + l) * 0.25L;
  }
  const long double inv = 1 / mu;
  return rf_series(mu, 2 - (mu + x) * inv, 2 - (mu + y) * inv, 2 - (mu + z) * inv);
}

long double carlson_rd(long double x, long double y, long double z) {
  long double sigma = 0, f = 1, mu = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    mu = 0.2L * (x + y + 3 * z);
    if (near_mean(kTolRDJ, mu, x, y, z) || i == kMaxSteps - 1 || !std::isfinite(mu)) break;
    const long double l = lambda_of(x, y, z);
    sigma += f / (std::sqrt(z) * (z + l));
    f *= 0.25L;
    x = (x + l) * 0.25L;
    y = (y + l) * 0.25L;
    z = (z + l) * 0.25L;
  }
  const long double inv = 1 / mu;
  return rd_series(sigma, f, mu, (mu - x) * inv, (mu - y) * inv, (mu - z) * inv);
}

long double carlson_rc(long double x, long double y) {
  long double mu = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    mu = (x + 2 * y) * kThird;
    // |s| < tol with s = (y - mu)/mu, tested without the division.
    if (std::fabs(y - mu) < kTolRC * std::fabs(mu) || i == kMaxSteps - 1 || !std::isfinite(mu))
      break;
    const long double l = 2 * std::sqrt(x) * std::sqrt(y) + y;
    x = (x + l) * 0.25L;
    y = (y + l) * 0.25L;
  }
  const long double s = (y + mu) / mu - 2;
  return (1 + s * s * (0.3L + s * (1.0L / 7 + s * (0.375L + (9.0L / 22) * s)))) / std::sqrt(mu);
}

long double carlson_rj(long double x, long double y, long double z, long double p) {
  long double sigma = 0, f = 1, mu = 0;
  for (int i = 0; i < kMaxSteps; ++i) {
    mu = 0.2L * (x + y + z + 2 * p);
    if (near_mean(kTolRDJ, mu, x, y, z, p) || i == kMaxSteps - 1 || !std::isfinite(mu)) break;
    const long double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
    const long double l = sx * (sy + sz) + sy * sz;
    const long double root = p * (sx + sy + sz) + sx * sy * sz;
    const long double alpha = root * root;
    const long double beta = p * (p + l) * (p + l);
    sigma += f * carlson_rc(alpha, beta);
    f *= 0.25L;
    x = (x + l) * 0.25L;
    y = (y + l) * 0.25L;
    z = (z + l) * 0.25L;
    p = (p + l) * 0.25L;
  }
  const long double inv = 1 / mu;
  const long double dx = (mu - x) * inv, dy = (mu - y) * inv, dz = (mu - z) * inv,
                    dp = (mu - p) * inv;
  constexpr long double c1 = 3.0L / 14, c2 = 1.0L / 3, c3 = 3.0L / 22, c4 = 3.0L / 26;
  const long double a = dx * (dy + dz) + dy * dz, b = dx * dy * dz, c = dp * dp;
  const long double e2 = a - 3 * c, e3 = b + 2 * dp * (a - c);
  const long double s1 = 1 + e2 * (-c1 + 0.75L * c3 * e2 - 1.5L * c4 * e3);
  const long double s2 = b * (0.5L * c2 + dp * (-2 * c3 + dp * c4));
  const long double s3 = dp * a * (c2 - dp * c3) - c2 * dp * c;
  return 3 * sigma + f * (s1 + s2 + s3) / (mu * std::sqrt(mu));
}

namespace {

// 1 - k^2 as (1 - k)(1 + k): next to |k| = 1 both factors are exact for a double k, where k * k
// would round away the digits that decide y.
long double complement_of_square(long double k) { return (1 - k) * (1 + k); }

// The arithmetic-geometric mean of 1 and k' = sqrt(1 - k^2), with the sum of 2^(n-1) c_n^2
// (c_0 = k) that gives E: K = pi/(2 M), E = K (1 - sum). It converges quadratically, a handful
// of square roots where Carlson's duplication takes three per step for several more steps.
struct Agm {
  long double mean, sum;
};

Agm agm(long double k2, long double y) {
  long double a = 1, b = std::sqrt(y), c2 = k2, weight = 0.5L, sum = 0.5L * k2;
  for (int i = 0; i < 64; ++i) {
    const long double an = (a + b) / 2;
    // c_(n+1) = (a_n - b_n)/2 = c_n^2/(4 a_(n+1)), without the cancellation of the difference.
    c2 = c2 * c2 / (16 * an * an);
    weight *= 2;
    sum += weight * c2;
    b = std::sqrt(a * b);
    a = an;
    if (c2 * weight <= 0x1p-66L * sum || c2 == 0) break;
  }
  return {(a + b) / 2, sum};
}

}  // namespace

long double comp_ellint_1(long double k) {
  const long double y = complement_of_square(k);
  if (y <= 0) return set_domain_error();
  if (y >= 1) return kHalfPi;
  return kHalfPi / agm(1 - y, y).mean;  // Carlson's R_F(0, y, 1), faster
}

long double comp_ellint_2(long double k) {
  const long double k2 = k * k;
  if (k2 == 1) return 1;
  if (k2 > 1) return set_domain_error();
  const long double y = complement_of_square(k);
  const Agm m = agm(k2, y);
  return kHalfPi / m.mean * (1 - m.sum);
}

long double comp_ellint_3(long double k, long double n) {
  // With the (1 + n sin^2) weight the pole is at n = -1; n = 1 is an ordinary value.
  if (n == -1) return kInf;
  const long double k2 = k * k;
  if (k2 >= 1) return set_domain_error();
  const long double y = complement_of_square(k);
  return carlson_rf(0, y, 1) - (n / 3) * carlson_rj(0, y, 1, 1 + n);
}

long double ellint_1(long double k, long double phi) {
  const long double k2 = k * k;
  if (k2 >= 1) return set_domain_error();
  const Folded f = fold(phi);
  const long double u = 1 - k2 * f.s * f.s;
  long double r = f.s * carlson_rf(f.c * f.c, u, 1);
  if (f.m != 0) r += 2 * f.m * comp_ellint_1(k);
  return r;
}

long double ellint_2(long double k, long double phi) {
  const long double k2 = k * k;
  if (k2 > 1) return set_domain_error();
  const Folded f = fold(phi);
  const long double s2 = f.s * f.s, cc = f.c * f.c;
  const long double u = 1 - k2 * s2;
  const RfRd rr = carlson_rf_rd(cc, u, 1);
  long double r = f.s * rr.rf - (k2 * s2 * f.s / 3) * rr.rd;
  if (f.m != 0) r += 2 * f.m * comp_ellint_2(k);
  return r;
}

long double ellint_3(long double k, long double n, long double phi) {
  const long double k2 = k * k;
  if (k2 >= 1) return set_domain_error();
  const Folded f = fold(phi);
  const long double s2 = f.s * f.s, cc = f.c * f.c;
  const long double u = 1 - k2 * s2;
  long double r =
      f.s * carlson_rf(cc, u, 1) - (n * s2 * f.s / 3) * carlson_rj(cc, u, 1, 1 + n * s2);
  if (f.m != 0) r += 2 * f.m * comp_ellint_3(k, n);
  return r;
}

}  // namespace kx::math
