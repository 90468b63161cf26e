#include "airy.h"

#include <cmath>

#include "cephes_tables.h"
#include "math_constants.h"
#include "poly_eval.h"

namespace kx::math {

namespace {

// Thresholds and constants of the double-precision approximation, widened.
constexpr long double kNeg = -2.09;
constexpr long double kPos = 2.09;
constexpr long double kBiSeriesMax = 8.3203353;
constexpr long double kMax = 103.892;
constexpr long double kInvSqrtPi = 0.5641895835477563;
constexpr long double kC1 = 0.3550280538878172;  // Ai(0)
constexpr long double kC2 = 0.2588194037928068;  // -Ai'(0)
constexpr long double kSqrt3 = 1.7320508075688772;
constexpr long double kTwoThirds = 0.666666666666666666666666666666666667L;

// Maclaurin series of the two independent solutions; F = c1 f, G = c2 g.
struct Series {
  long double F, G;
};

Series power_series(long double x) {
  const long double z = x * x * x;
  long double f = 1, g = x, uf = 1, ug = x, k = 1, t = 1;
  // Terms fall factorially on |x| <= 8.4; the cap only guards against a NaN-free stall.
  for (int i = 0; i < 200 && t > series_epsilon; ++i) {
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

Oscillatory oscillatory(long double x) {
  using namespace cephes;
  const long double s = -x;
  const long double t = 1 / std::sqrt(std::sqrt(s));  // s^-1/4
  const long double zeta = std::sqrt(s) * (x * -kTwoThirds);
  const long double z = 1 / zeta;
  const long double zz = z * z;
  const long double theta = zeta + 0.25L * pi_l;
  Oscillatory o;
  o.K = kInvSqrtPi * t;
  o.f = std::sin(theta);
  o.g = std::cos(theta);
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
