// Steed's method for the cylindrical Bessel functions of any order at moderate x: continued
// fractions and Temme's series, which converge at every x, tied together by the Wronskian.
// This is where the large-argument expansion cannot yet reach full precision.
#include <cmath>

#include "bessel_methods.h"
#include "math_constants.h"

namespace kx::math::bessel_detail {

namespace {

constexpr long double kTiny = 0x1p-16000L;
constexpr long double kBig = 0x1p+8000L;
// Iterations of any one fraction or recurrence: enough for x and |nu - x| up to two million,
// and a quarter of a second at most.
constexpr long long kMaxSteps = 1LL << 21;
// Temme's series for Y below this x, the complex fraction above: the fraction needs about
// 60 complex steps just above 2, the series a dozen terms, and its cancellation (about I_0(x)
// against Y_0(x)) still leaves more than the 53 bits of a double at 6.
constexpr long double kTemmeLimit = 6;

// Coefficients of 1/Gamma(z) = sum c_k z^k (k = 1 ...), for Temme's gammas at tiny mu.
constexpr long double kInvGammaC3 = -0.655878071520253881077019515145390481L;
constexpr long double kInvGammaC4 = -0.0420026350340952355290039348754298187L;
constexpr long double kInvGammaC5 = 0.166538611382291489501700795102105236L;
constexpr long double kInvGammaC6 = -0.0421977345555443367482083012891873913L;

// f = J'_nu / J_nu (or I'/I) by the modified Lentz method; sign counts the sign changes of
// the denominators (J's sign relative to the start of the downward recurrence).
bool cf1(long double nu, long double x, bool modified, long double &f, int &sign) {
  // b = 2 (nu + i)/x afresh at each step: summed up, its roundings would pile up over the
  // hundred thousand steps of large orders.
  long double h = nu / x;
  if (h < kTiny) h = kTiny;
  long double b, d = 0, c = h;
  sign = 1;
  for (long long i = 1; i < kMaxSteps; ++i) {
    b = 2 * (nu + static_cast<long double>(i)) / x;
    d = modified ? b + d : b - d;
    if (std::fabs(d) < kTiny) d = kTiny;
    c = modified ? b + 1 / c : b - 1 / c;
    if (std::fabs(c) < kTiny) c = kTiny;
    d = 1 / d;
    const long double del = c * d;
    h *= del;
    if (d < 0) sign = -sign;
    if (std::fabs(del - 1) < kEps) {
      f = h;
      return true;
    }
  }
  return false;
}

}  // namespace

TemmeGammas temme_gammas(long double mu) {
  TemmeGammas g{};
  if (std::fabs(mu) < 0x1p-10L) {
    // gamma1 = (1/Gamma(1-mu) - 1/Gamma(1+mu)) / (2 mu) cancels; its even series instead.
    const long double m2 = mu * mu;
    g.gam1 = -euler_gamma_l - m2 * (kInvGammaC4 + m2 * kInvGammaC6);
    g.gam2 = 1 + m2 * (kInvGammaC3 + m2 * kInvGammaC5);
    g.gampl = g.gam2 - mu * g.gam1;
    g.gammi = g.gam2 + mu * g.gam1;
  } else {
    g.gampl = 1 / std::tgamma(1 + mu);
    g.gammi = 1 / std::tgamma(1 - mu);
    g.gam1 = (g.gammi - g.gampl) / (2 * mu);
    g.gam2 = (g.gammi + g.gampl) / 2;
  }
  return g;
}

bool steed_jy(long double nu, long double x, JY &out, bool want_j) {
  const long double xi = 1 / x, xi2 = 2 * xi, w = xi2 / pi_l;
  // Orders nl below nu are taken by recurrence: to |mu| <= 1/2 for Temme's series, to about x
  // for the complex fraction (which converges fast only while mu is not much above x).
  const long double nl_real =
      x < kTemmeLimit ? std::floor(nu + 0.5L) : std::fmax(0, std::floor(nu - x + 1.5L));
  if (nl_real > kMaxSteps) return false;
  const long long nl = static_cast<long long>(nl_real);
  const long double mu = nu - nl;
  const long double mu2 = mu * mu;

  // Temme's series gives Y without J: a caller that wants Y alone skips the fraction for J'/J
  // and the recurrence down to mu (most of the work at small x).
  const bool temme = x < kTemmeLimit, with_j = want_j || !temme;
  long double f = 0;
  int sign = 1;
  if (with_j && !cf1(nu, x, false, f, sign)) return false;

  // Downward recurrence of J from nu to mu, started at J_nu = sign, J'_nu = f * J_nu.
  long double jl = sign, jpl = f * jl, jl_start = jl;
  // Each coefficient divided afresh (see the upward recurrence in the Hankel path).
  for (long long l = with_j ? nl : 0; l >= 1; --l) {
    const long double order = mu + static_cast<long double>(l);
    const long double jt = (order / x) * jl + jpl;
    jpl = ((order - 1) / x) * jt - jl;
    jl = jt;
    if (std::fabs(jl) > kBig) {  // the ratio J_nu / J_mu is all that is used
      jl /= kBig;
      jpl /= kBig;
      jl_start /= kBig;
    }
  }
  if (jl == 0) jl = kEps;
  const long double fmu = jpl / jl;

  long double jmu, ymu, y1;
  if (temme) {
    // Temme's series for Y_mu and Y_(mu+1).
    const long double x2 = x / 2, pimu = pi_l * mu;
    const long double fct = std::fabs(pimu) < kEps ? 1 : pimu / std::sin(pimu);
    const long double d0 = -std::log(x2), e0 = mu * d0;
    const long double fct2 = std::fabs(e0) < kEps ? 1 : std::sinh(e0) / e0;
    const TemmeGammas g = temme_gammas(mu);
    long double ff = 2 / pi_l * fct * (g.gam1 * std::cosh(e0) + g.gam2 * fct2 * d0);
    const long double e = std::exp(e0);
    long double p = e / (g.gampl * pi_l);
    long double q = 1 / (e * pi_l * g.gammi);
    const long double pimu2 = pimu / 2;
    const long double fct3 = std::fabs(pimu2) < kEps ? 1 : std::sin(pimu2) / pimu2;
    const long double r = pi_l * pimu2 * fct3 * fct3;
    long double c = 1, sum = ff + r * q, sum1 = p;
    const long double dd = -x2 * x2;
    for (long long i = 1;; ++i) {
      if (i > 1000) return false;
      const long double li = static_cast<long double>(i);
      ff = (li * ff + p + q) / (li * li - mu2);
      c *= dd / li;
      p /= li - mu;
      q /= li + mu;
      const long double del = c * (ff + r * q);
      sum += del;
      const long double del1 = c * p - li * del;
      sum1 += del1;
      if (std::fabs(del) < (1 + std::fabs(sum)) * kEps) break;
    }
    ymu = -sum;
    y1 = -sum1 * xi2;
    const long double ymup = mu * xi * ymu - y1;
    jmu = w / (ymup - fmu * ymu);
  } else {
    // Steed's complex fraction p + iq = (J' + iY')/(J + iY) at order mu.
    long double a = 0.25L - mu2, p = -0.5L * xi, q = 1;
    const long double br = 2 * x;
    long double bi = 2;
    long double fct = a * xi / (p * p + q * q);
    long double cr = br + q * fct, ci = bi + p * fct;
    long double den = br * br + bi * bi;
    long double dr = br / den, di = -bi / den;
    long double dlr = cr * dr - ci * di, dli = cr * di + ci * dr;
    long double t = p * dlr - q * dli;
    q = p * dli + q * dlr;
    p = t;
    for (long long i = 2;; ++i) {
      if (i > kMaxSteps) return false;
      a += static_cast<long double>(2 * (i - 1));
      bi += 2;
      dr = a * dr + br;
      di = a * di + bi;
      if (std::fabs(dr) + std::fabs(di) < kTiny) dr = kTiny;
      fct = a / (cr * cr + ci * ci);
      cr = br + cr * fct;
      ci = bi - ci * fct;
      if (std::fabs(cr) + std::fabs(ci) < kTiny) cr = kTiny;
      den = dr * dr + di * di;
      dr /= den;
      di /= -den;
      dlr = cr * dr - ci * di;
      dli = cr * di + ci * dr;
      t = p * dlr - q * dli;
      q = p * dli + q * dlr;
      p = t;
      if (std::fabs(dlr - 1) + std::fabs(dli) < kEps) break;
    }
    const long double gam = (p - fmu) / q;
    jmu = std::copysign(std::sqrt(w / ((p - fmu) * gam + q)), jl);
    ymu = jmu * gam;
    const long double ymup = ymu * (p + q / gam);
    y1 = mu * xi * ymu - ymup;
  }

  out.j = jl_start * (jmu / jl);
  // Upward recurrence of Y, stable in that direction; once it passes the double range it only
  // grows (every step here has the order above x).
  for (long long i = 1; i <= nl; ++i) {
    const long double yt = (2 * (mu + static_cast<long double>(i)) / x) * y1 - ymu;
    ymu = y1;
    y1 = yt;
    if (std::fabs(ymu) > 0x1p1100L) break;
  }
  out.y = ymu;
  return true;
}

bool steed_k(long double nu, long double x, long double &k) {
  const long double nl_real = std::floor(nu + 0.5L);
  if (nl_real > kMaxSteps) return false;
  const long long nl = static_cast<long long>(nl_real);
  const long double mu = nu - nl, mu2 = mu * mu, xi = 1 / x, xi2 = 2 * xi;
  long double kmu, k1;
  if (x < 2) {
    const long double x2 = x / 2, pimu = pi_l * mu;
    const long double fct = std::fabs(pimu) < kEps ? 1 : pimu / std::sin(pimu);
    const long double d0 = -std::log(x2), e0 = mu * d0;
    const long double fct2 = std::fabs(e0) < kEps ? 1 : std::sinh(e0) / e0;
    const TemmeGammas g = temme_gammas(mu);
    long double ff = fct * (g.gam1 * std::cosh(e0) + g.gam2 * fct2 * d0);
    long double sum = ff;
    const long double e = std::exp(e0);
    long double p = 0.5L * e / g.gampl, q = 0.5L / (e * g.gammi), c = 1;
    const long double dd = x2 * x2;
    long double sum1 = p;
    for (long long i = 1;; ++i) {
      if (i > 1000) return false;
      const long double li = static_cast<long double>(i);
      ff = (li * ff + p + q) / (li * li - mu2);
      c *= dd / li;
      p /= li - mu;
      q /= li + mu;
      const long double del = c * ff;
      sum += del;
      sum1 += c * (p - li * ff);
      if (std::fabs(del) < std::fabs(sum) * kEps) break;
    }
    kmu = sum;
    k1 = sum1 * xi2;
  } else {
    // Steed's fraction for K_(mu+1)/K_mu with the sum that normalises it (Temme's form).
    long double b = 2 * (1 + x), d = 1 / b, h = d, delh = d, q1 = 0, q2 = 1;
    const long double a1 = 0.25L - mu2;
    long double q = a1, c = a1, a = -a1, s = 1 + q * delh;
    for (long long i = 2;; ++i) {
      if (i > kMaxSteps) return false;
      const long double li = static_cast<long double>(i);
      a -= 2 * (li - 1);
      c = -a * c / li;
      const long double qnew = (q1 - b * q2) / a;
      q1 = q2;
      q2 = qnew;
      q += c * qnew;
      b += 2;
      d = 1 / (b + a * d);
      delh = (b * d - 1) * delh;
      h += delh;
      const long double dels = q * delh;
      s += dels;
      if (std::fabs(dels / s) < kEps) break;
    }
    h = a1 * h;
    kmu = std::exp(-x) * (std::sqrt(pi_l / (2 * x)) / s);
    k1 = kmu * (mu + x + 0.5L - h) * xi;
  }
  // Upward recurrence, stable for K; past the double range it only grows. K has no zeros, so
  // the one rounding of 2/x shared by every step only shifts x by a relative 2^-64.
  for (long long i = 1; i <= nl; ++i) {
    const long double kt = (mu + static_cast<long double>(i)) * xi2 * k1 + kmu;
    kmu = k1;
    k1 = kt;
    if (kmu > 0x1p1100L) break;
  }
  k = kmu;
  return true;
}

}  // namespace kx::math::bessel_detail
