#include "airy.h"

#include <cmath>

#include "cephes_tables.h"
#include "extended_pair.h"
#include "math_constants.h"
#include "poly_eval.h"
#include "trig_reduce.h"

namespace kx::math {

namespace {

// Thresholds and constants of the double-precision approximation, widened.
constexpr long double kNeg = -2.09;
constexpr long double kPos = 2.09;
constexpr long double kBiSeriesMax = 8.3203353;
constexpr long double kMax = 103.892;
// Below 2.09, Ai = c1 f - c2 g cancels by about 5 bits: the constants and the series carry the
// full extended precision (as doubles they cost up to 48 ULPs next to 2.09).
constexpr long double kInvSqrtPi = 0.564189583547756286948079451560772586L;
constexpr long double kC1 = 0.355028053887817239260063186004183176L;  // Ai(0)
constexpr long double kC2 = 0.258819403792806798405183560189203963L;  // -Ai'(0)
constexpr long double kSqrt3 = 1.73205080756887729352744634150587237L;
constexpr long double kSeriesTol = 0x1p-66L;
constexpr long double kTwoThirds = 0.666666666666666666666666666666666667L;

// Maclaurin series of the two independent solutions; F = c1 f, G = c2 g.
struct Series {
  long double F, G;
};

Series power_series(long double x) {
  const long double z = x * x * x;
  long double f = 1, g = x, uf = 1, ug = x, k = 1, t = 1;
  // Terms fall factorially on |x| <= 8.4; the cap only guards against a NaN-free stall.
  for (int i = 0; i < 200 && t > kSeriesTol; ++i) {
    uf *= z / ((k + 1) * (k + 2));
    f += uf;
    ug *= z / ((k + 2) * (k + 3));
    g += ug;
    k += 3;
    t = std::fabs(uf / f);
  }
  return {kC1 * f, kC2 * g};
}

// Modulus-phase asymptotics for x < -2.09.
struct Oscillatory {
  long double K, f, g, uf, ug;
};

// sin and cos of zeta + pi/4 for zeta = (2/3) s^(3/2). zeta reaches 2e4 at s = 1000, where one
// rounding of it moves the phase by 1e-15: zeta is carried in two parts (exact products) and
// the quarter turn is added exactly through sin(a + pi/4) = (sin a + cos a)/sqrt 2.
SinCos phase(long double s) {
  const long double r = std::sqrt(s);
  const ExtPair rr = two_product(r, r);
  const long double dr = ((s - rr.hi) - rr.lo) / (2 * r);  // sqrt(s) = r + dr
  const ExtPair sr = two_product(s, r);
  const long double lo = sr.lo + s * dr;  // s^(3/2) = sr.hi + lo
  const long double twice = 2 * sr.hi;
  const long double hi = twice / 3;
  const ExtPair three = two_product(3, hi);
  const long double delta = ((twice - three.hi) - three.lo) / 3 + 2 * lo / 3;  // zeta = hi + delta
  const SinCos a = sin_cos_fast(hi);
  long double sa, ca;
  if (std::fabs(delta) < 0x1p-33L) {  // the first-order step is exact to 2^-67 here
    sa = a.sin + delta * a.cos;
    ca = a.cos - delta * a.sin;
  } else {
    // From zeta near 2^64 on the low part is a whole number of radians or more: the first
    // order would scale sin and cos by it (Ai(-1e285) came out as inf).
    const SinCos d = sin_cos_fast(delta);
    sa = a.sin * d.cos + a.cos * d.sin;
    ca = a.cos * d.cos - a.sin * d.sin;
  }
  constexpr long double kHalfSqrt2 = 0.707106781186547524400844362104849039L;
  return {(sa + ca) * kHalfSqrt2, (ca - sa) * kHalfSqrt2};
}

Oscillatory oscillatory(long double x) {
  using namespace cephes;
  const long double s = -x;
  const long double t = 1 / std::sqrt(std::sqrt(s));  // s^-1/4
  const long double zeta = std::sqrt(s) * (x * -kTwoThirds);
  const long double z = 1 / zeta;
  const long double zz = z * z;
  const SinCos theta = phase(s);
  Oscillatory o;
  o.K = kInvSqrtPi * t;
  o.f = theta.sin;
  o.g = theta.cos;
  o.uf = 1 + zz * poly_eval(zz, airy_AFN) / poly_eval_monic(zz, airy_AFD);
  o.ug = z * poly_eval(zz, airy_AGN) / poly_eval_monic(zz, airy_AGD);
  return o;
}

// Exponential-growth asymptotics for x >= 2.09.
struct Growth {
  long double g, t, K, z;
};

Growth growth(long double x) {
  const long double s = std::sqrt(x);
  const long double zeta = kTwoThirds * x * s;
  Growth r;
  r.g = std::exp(zeta);
  r.t = std::sqrt(s);
  r.K = 2 * r.t * r.g;
  r.z = 1 / zeta;
  return r;
}

}  // namespace

long double airy_ai(long double x) {
  using namespace cephes;
  if (std::isnan(x)) return x;
  if (x < kNeg) {
    const Oscillatory o = oscillatory(x);
    return o.K * (o.f * o.uf - o.g * o.ug);
  }
  if (x < kPos) {
    const Series s = power_series(x);
    return s.F - s.G;
  }
  if (x <= kMax) {
    const Growth e = growth(x);
    return ((poly_eval(e.z, airy_AN) / poly_eval(e.z, airy_AD)) * kInvSqrtPi) / e.K;
  }
  return 0;
}

long double airy_bi(long double x) {
  using namespace cephes;
  if (std::isnan(x)) return x;
  if (x < kNeg) {
    const Oscillatory o = oscillatory(x);
    return o.K * (o.g * o.uf + o.f * o.ug);
  }
  if (x <= kBiSeriesMax) {
    const Series s = power_series(x);
    return kSqrt3 * (s.F + s.G);
  }
  if (x <= kMax) {
    const Growth e = growth(x);
    const long double h = e.z * poly_eval(e.z, airy_BN16) / poly_eval_monic(e.z, airy_BD16);
    return (1 + h) * kInvSqrtPi * e.g / e.t;
  }
  return max_double;
}

}  // namespace kx::math
