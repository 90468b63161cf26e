#include "zeta.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <limits>

#include "cephes_tables.h"
#include "fast_round.h"
#include "math_constants.h"
#include "poly_eval.h"
#include "trig_reduce.h"

namespace kx::math {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// zeta(s) - 1 near s = 0 from below, highest power first.
constexpr double kNearZero[10] = {
    -1.0000000009110166, -1.0000000057646761,
    -0.9999998313841736, -1.000001301146014,
    -1.0000019408963206, -0.9998792995005712,
    -1.0007851944770425, -1.0031782279542925,
    -0.9189385332046728, -1.5,
};

constexpr long double kReflectBelow = -0.01;   // reflection formula at and below
constexpr long double kZeroBelow = -170.6243;  // zeta is 0 to double precision below
constexpr long double kDirectSumFrom = 50;
constexpr long double kOneFrom = 127;
constexpr long double kLargeQ = 1e8;

// More terms than any convergent case needs (s > 50 converges within a few dozen).
constexpr int kMaxDirectTerms = 100000;

// Hurwitz summation over negative q needs one term per unit from q up to 9; beyond this many
// terms the sum is refused instead of running for minutes.
constexpr long double kMaxHurwitzTerms = 1 << 24;

bool is_integer(long double v) { return is_integer_fast(v); }

// a^p for a > 0 as exp(p ln a): the run-time's general long double power is about ten times
// slower, and the extra rounding (|p ln a| * 2^-64 relative) stays below a double ULP here.
long double pow_pos(long double a, long double p) {
  return a > 0 ? std::exp(p * std::log(a)) : std::pow(a, p);
}

constexpr long double kLn2Pi = 1.83787706640934548356065947281123527L;

long double zeta_direct_odd_sum(long double s) {
  long double sigma = 0, a = 1, t;
  int i = 0;
  do {
    a += 2;
    t = pow_pos(a, -s);
    sigma += t;
  } while (t / sigma > series_epsilon && ++i < kMaxDirectTerms);
  t = std::exp2(-s);
  return 1 + (sigma + t) / (1 - t);
}

}  // namespace

namespace {

// sin(pi s/2) with s reduced to the nearest even integer first: s = 2m + f, |f| <= 1, exactly,
// so the result keeps its relative accuracy next to the trivial zeros.
long double sin_half_pi(long double s) {
  const long double m = std::nearbyint(s / 2);
  const long double f = s - 2 * m;
  const long double v = std::sin(half_pi_l * f);
  return std::fmod(m, 2.0L) == 0 ? v : -v;
}

}  // namespace

long double riemann_zeta(long double s) {
  using namespace cephes;
  errno = 0;
  if (std::isnan(s)) return s;
  if (s < kZeroBelow) return 0;
  if (s <= kReflectBelow) {
    const long double one_minus = 1 - s;
    return sin_half_pi(s) * std::exp(s * kLn2Pi) * std::tgamma(one_minus) *
           riemann_zeta(one_minus) / pi_l;
  }
  if (s < 0) return 1 + poly_eval(s, kNearZero);
  if (s <= 30 && is_integer(s)) {
    if (s == 1) return kInf;
    return 1 + zetac_azetac[static_cast<int>(s)];
  }
  if (s < 1) return 1 + poly_eval(s, zetac_R) / ((1 - s) * poly_eval_monic(s, zetac_S));
  if (s == 1) return kInf;
  if (s <= 10) {
    const long double b = std::exp2(s) * (s - 1);
    const long double w = 1 / s;
    return 1 + s * poly_eval(w, zetac_P) / (b * poly_eval_monic(w, zetac_Q));
  }
  if (s <= kDirectSumFrom) {
    return 1 + std::exp(poly_eval(s, zetac_A) / poly_eval_monic(s, zetac_B)) + std::exp2(-s);
  }
  if (s >= kOneFrom) return 1;
  return zeta_direct_odd_sum(s);
}

namespace {

// For -8 <= s < 0 and 1/2 <= q <= 3/2: the Taylor series about q = 1,
// zeta(s, 1 + x) = sum_k (s)_k / k! (-x)^k zeta(s + k). Euler-Maclaurin needs the powers up to
// q + 9 there, which are a million times the result at s = -3.5 and cancel (311 ULPs); these
// terms stay near the result. For integer s the series ends (a Bernoulli polynomial) at the
// pole of zeta(s + k), whose term takes its limit.
constexpr long double kTaylorFrom = -8;
// Larger q go to Euler-Maclaurin, whose powers up to q + 9 are then near the result's size.
constexpr long double kTaylorBelowQ = 64;
// Within this of the pole, zeta(1 + d) = 1/d + gamma - g1 d + g2 d^2/2 - g3 d^3/6 to below
// 2^-64 of 1/d (Stieltjes constants g1 ... g3); the rational form loses digits there.
constexpr long double kNearPole = 1e-3L;
constexpr long double kStieltjes1 = -0.0728158454836767248605863758749547L;
constexpr long double kStieltjes2 = -0.00969036319287231848453038603521L;
constexpr long double kStieltjes3 = 0.00205383442030334586616004654275L;

// zeta(-n, q) = -B_(n+1)(q)/(n+1) for n = 1 ... 8: the Bernoulli polynomials' coefficients
// (highest power first), from the Bernoulli numbers, as polynomials in q and in q - 1/2; exact
// to the extended rounding. The zeros at q = 0, 1/2 and 1 (odd n + 1) then keep their relative
// accuracy: q - 1/2 and q - 1 are exact nearby, and B_m(1 + u) = B_m(u) + m u^(m-1).
struct BernoulliPolys {
  long double at0[8][10];      // [n - 1][j]: coefficient of q^(n+1-j) in -B_(n+1)(q)/(n+1)
  long double at_half[8][10];  // the same in powers of q - 1/2
};

const BernoulliPolys &bernoulli_polys() {
  static const BernoulliPolys polys = [] {
    const long double bern[10] = {1, -0.5L,     1.0L / 6, 0,          -1.0L / 30,
                                  0, 1.0L / 42, 0,        -1.0L / 30, 0};
    BernoulliPolys p{};
    for (int n = 1; n <= 8; ++n) {
      long double binom = 1;  // C(n + 1, j)
      long double half = 2;   // 2^(1-j), for B_j(1/2) = (2^(1-j) - 1) B_j
      for (int j = 0; j <= n + 1; ++j) {
        p.at0[n - 1][j] = -binom * bern[j] / (n + 1);
        p.at_half[n - 1][j] = -binom * ((half - 1) * bern[j]) / (n + 1);
        binom = binom * (n + 1 - j) / (j + 1);
        half /= 2;
      }
    }
    return p;
  }();
  return polys;
}

long double horner(const long double *c, int count, long double x, long double adjust_second = 0) {
  long double v = 0;
  for (int j = 0; j < count; ++j) v = v * x + (j == 1 ? c[j] + adjust_second : c[j]);
  return v;
}

long double hurwitz_negative_integer(int n, long double q) {
  const BernoulliPolys &p = bernoulli_polys();
  if (std::fabs(q - 0.5L) <= 0.25L) return horner(p.at_half[n - 1], n + 2, q - 0.5L);
  // -B_(n+1)(1 + u)/(n+1) = -B_(n+1)(u)/(n+1) - u^n: the u^n coefficient less one.
  if (std::fabs(q - 1) <= 0.25L) return horner(p.at0[n - 1], n + 2, q - 1, -1);
  return horner(p.at0[n - 1], n + 2, q);
}

// zeta(s) to the extended precision for the terms of the Taylor series below. riemann_zeta's
// rational forms are good to a double's rounding, and the series' terms are up to fifty times
// its result (q^-s against zeta(s, q + 1) for q < 1/2): that error came through as 18 ULPs.
// Euler-Maclaurin with ten direct terms for -1/2 <= s <= 10 (at most four bits cancel), the
// reflection formula below, where 1 - s stays away from the pole.
// The series asks for zeta(s), zeta(s + 1), ... (and through the reflection for zeta(1 - s),
// zeta(-s), ...): the powers n^-s of one call serve the next, divided or multiplied by n,
// instead of nine exponentials each time.
class ZetaEm {
 public:
  long double operator()(long double s) {
    if (s == last_ + 1) {
      for (int n = 2; n <= kDirect; ++n) pow_[n] *= inverse()[n];
    } else if (s == last_ - 1) {
      for (int n = 2; n <= kDirect; ++n) pow_[n] *= n;
    } else {
      for (int n = 2; n <= kDirect; ++n) pow_[n] = std::exp(-s * logs()[n]);
    }
    last_ = s;
    long double sum = 1;
    for (int n = 2; n < kDirect; ++n) sum += pow_[n];
    const long double p = pow_[kDirect];
    sum += kDirect * p / (s - 1) + 0.5L * p;
    // B_2j/(2j)! s (s+1) ... (s+2j-2) kDirect^(-s-2j+1), the divisors being (2j)!/B_2j.
    long double rising = s, power = p / kDirect;
    for (int j = 0; j < 12; ++j) {
      const long double t = rising * power / cephes::zeta_A[j];
      sum += t;
      if (std::fabs(t) <= 0x1p-66L * std::fabs(sum)) break;
      rising *= (s + (2 * j + 1)) * (s + (2 * j + 2));
      power /= kDirect * kDirect;
    }
    return sum;
  }

 private:
  static constexpr int kDirect = 10;
  using Table = std::array<long double, kDirect + 1>;
  static const Table &logs() {
    static const Table l = [] {
      Table t{};
      for (int n = 1; n <= kDirect; ++n) t[n] = std::log(static_cast<long double>(n));
      return t;
    }();
    return l;
  }
  static const Table &inverse() {
    static const Table v = [] {
      Table t{};
      for (int n = 1; n <= kDirect; ++n) t[n] = 1.0L / n;
      return t;
    }();
    return v;
  }
  long double last_ = std::numeric_limits<long double>::quiet_NaN();
  Table pow_{};
};

// zeta(s) = -1/2 + c1 s + ... + c5 s^5 about 0 (mpmath), for |s| below kNearOrigin: there
// Euler-Maclaurin would cancel four bits of a value that stays near -1/2.
constexpr long double kNearOrigin = 1e-4L;
constexpr long double kZetaAtOrigin[] = {
    -1.00000194089632045603779988198L,  -0.999879299500571164957800813656L,
    -1.00078519447704240796017680223L,  -1.00317822795429242560505001336L,
    -0.918938533204672741780329736406L,
};

long double zeta_accurate(long double s, ZetaEm &em, ZetaEm &reflected) {
  if (std::fabs(s) < kNearOrigin) {
    long double p = 0;
    for (long double c : kZetaAtOrigin) p = (p + c) * s;
    return -0.5L + p;
  }
  const long double d = s - 1;
  if (std::fabs(d) < kNearPole)
    return 1 / d + euler_gamma_l + d * (-kStieltjes1 + d * (kStieltjes2 / 2 - d * kStieltjes3 / 6));
  if (s > 10) return riemann_zeta(s);  // zeta - 1 is below 2^-10 there
  if (s >= -0.5L) return em(s);
  return sin_half_pi(s) * std::exp(s * kLn2Pi) * std::tgamma(1 - s) *
         zeta_accurate(1 - s, reflected, reflected) / pi_l;
}

long double hurwitz_taylor(long double s, long double q) {
  const long double x = q - 1;
  ZetaEm em, reflected;
  long double c = 1, sum = zeta_accurate(s, em, reflected);
  for (int k = 1; k < 400; ++k) {
    const long double d = s + (k - 1);  // zeta(s + k) = zeta(1 + d) has its pole at d = 0
    long double t;
    if (std::fabs(d) < kNearPole) {
      // (-d) zeta(1 + d) from the Laurent series, exact at d = 0 (then the later terms vanish)
      const long double pole_part =
          1 +
          d * (euler_gamma_l + d * (-kStieltjes1 + d * (kStieltjes2 / 2 - d * kStieltjes3 / 6)));
      t = -c * x / k * pole_part;
      c *= -d * x / k;
      if (c == 0) return sum + t;
    } else {
      c *= -d * x / k;
      t = c * zeta_accurate(s + k, em, reflected);
    }
    sum += t;
    if (std::fabs(t) <= 0x1p-66L * std::fabs(sum) && k > -s + 1) break;
  }
  return sum;
}

}  // namespace

long double hurwitz_zeta(long double s, long double q) {
  errno = 0;
  if (std::isnan(s) || std::isnan(q)) return kNaN;
  if (std::fabs(q - 1) < min_normal_l) return riemann_zeta(s);
  if (s == 1) {
    errno = EINVAL;
    return kInf;
  }
  if (q <= 0) {
    if (is_integer(q)) {
      errno = EINVAL;
      return kInf;
    }
    if (!is_integer(s)) {
      errno = EINVAL;
      return kNaN;
    }
    if (9 - q > kMaxHurwitzTerms) {
      errno = EDOM;  // would need more terms than is reasonable; no value
      return kNaN;
    }
  }
  if (q > kLargeQ) return (1 / (s - 1) + 0.5L / q) * pow_pos(q, 1 - s);
  if (s < 0 && s >= kTaylorFrom && q > 0 && q < kTaylorBelowQ) {
    // zeta(s, q) = q^-s + zeta(s, q + 1) brings q into [1/2, 3/2]; for these s the powers
    // added or taken away are not much above the result, so little cancels.
    long double v;
    if (is_integer(s)) {
      v = hurwitz_negative_integer(static_cast<int>(-s), q);
    } else if (q < 0.5L) {
      v = powl(q, -s) + hurwitz_taylor(s, q + 1);
    } else {
      const long double m = std::ceil(std::fmax(q - 1.5L, 0));
      const long double q0 = q - m;  // exact
      v = hurwitz_taylor(s, q0);
      for (long double j = 0; j < m; ++j) v -= powl(q0 + j, -s);
    }
    errno = 0;
    return v;
  }

  // Euler-Maclaurin: direct terms until a passes 9, then the Bernoulli tail.
  // For s < 0 the terms grow and the tail cancels them: there the exactly rounded power pays.
  long double (*power)(long double, long double) = s < 0 ? powl : pow_pos;
  long double sigma = power(q, -s);
  long double a = q, b = 0;
  int i = 0;
  do {
    a += 1;
    b = power(a, -s);
    sigma += b;
    if (std::fabs(b / sigma) < series_epsilon) return sigma;
    ++i;
  } while (i <= 8 || a <= 9);

  const long double w = a;
  sigma += w * b / (s - 1);
  sigma -= 0.5L * b;
  long double fac = 1, k = 0;
  for (double divisor : cephes::zeta_A) {
    fac *= s + k;
    b /= w;
    const long double t = fac * b / divisor;
    sigma += t;
    if (std::fabs(t / sigma) < series_epsilon) return sigma;
    k += 1;
    fac *= s + k;
    b /= w;
    k += 1;
  }
  return sigma;
}

long double dirichlet_eta(long double s) {
  if (std::fabs(s - 1) <= dbl_epsilon) return ln2_l;
  if (s > 63.679) return 1;
  const long double factor = -std::expm1((1 - s) * ln2_l);  // 1 - 2^(1-s) without cancelling
  const long double z = riemann_zeta(s);  // after the factor: its errno is what counts
  if (z == 0) return 0;                   // far below zero, where the factor alone would overflow
  return factor * z;
}

}  // namespace kx::math
