/*
 * Evaluates sigmoid curves, their inverses and window functions as independent, stateless formulas
 * in long double. NaN arguments are returned first, then out-of-domain values are settled where a
 * formula needs it, and the last expression goes through or_else, which swaps a non-finite result
 * for a fixed limit. The inverses of curves running from 0 to 1 answer y <= 0 and y >= 1 with the
 * ends of their range before any logarithm or power is taken.
 */
#include "sigmoid_window.h"

#include <cmath>

#include "bessel.h"
#include "math_constants.h"

namespace kx::math {
namespace {

// Takes the place of infinity in results; being the largest double, it stays finite when narrowed
// to double.
constexpr long double kMax = max_double;

// Replaces NaN as well as infinities, so callers must return NaN arguments beforehand or they
// would come out as the replacement.
long double or_else(long double v, long double replacement) {
  return std::isfinite(v) ? v : replacement;
}

bool any_nan(long double a, long double b) { return std::isnan(a) || std::isnan(b); }

}  // namespace

long double logistic(long double x) {
  if (std::isnan(x)) return x;
  return or_else(1 / (std::exp(-x) + 1), 0);
}

long double logit(long double y) {
  if (std::isnan(y)) return y;
  if (y <= 0) return -kMax;
  if (y >= 1) return kMax;
  const long double q = y / (1 - y);
  if (!std::isfinite(q)) return kMax;
  return or_else(std::log(q), -kMax);
}

long double boltzmann(long double x) {
  if (std::isnan(x)) return x;
  // Below zero 1 - 1/(e^x + 1) cancels (it gave 0 below x = -44); e^x/(e^x + 1) does not.
  if (x < 0) {
    const long double e = std::exp(x);
    return or_else(e / (e + 1), 0);
  }
  return or_else(1 - 1 / (std::exp(x) + 1), 0);
}

long double boltzmann_inv(long double y) {
  if (std::isnan(y)) return y;
  if (y <= 0) return -kMax;
  if (y >= 1) return kMax;
  // For small y, 1/(1 - y) - 1 cancels (a tiny y gave -M); ln y - ln(1 - y) does not.
  if (y < 0.5L) return or_else(std::log(y) - std::log1p(-y), -kMax);
  // From 0.5 up the reciprocal is at least 2, so subtracting 1 loses little: y = 0.75 gives 4 - 1
  // = 3 and the result ln 3.
  const long double q = 1 / (1 - y) - 1;
  if (!std::isfinite(q)) return kMax;
  return or_else(std::log(q), -kMax);
}

long double gudermann(long double x) {
  if (std::isnan(x)) return x;
  return or_else(std::atan(std::sinh(x)), x < 0 ? -half_pi_l : half_pi_l);
}

long double gudermann_inv(long double y) {
  if (std::isnan(y)) return y;
  return or_else(std::asinh(std::tan(y)), y < 0 ? -kMax : kMax);
}

long double hill(long double x, long double n) {
  // The sum is NaN whichever argument is.
  if (any_nan(x, n)) return x + n;
  // Also keeps negative x from pow, where a fractional exponent gives NaN and or_else would turn
  // that into 1.
  if (x <= min_normal_d) return 0;
  const long double p = std::pow(x, std::fabs(n));
  // When p overflows, inf/inf is NaN and becomes 1, the limit for large x.
  return or_else(p / (1 + p), 1);
}

long double hill_inv(long double y, long double n) {
  if (any_nan(y, n)) return y + n;
  if (y <= 0) return 0;
  if (y >= 1) return kMax;
  const long double a = (1 - y) / y;  // = 1/y - 1, without cancelling for y next to 1
  if (!std::isfinite(a)) return 0;
  const long double b = 1 / a;
  if (!std::isfinite(b)) return kMax;
  // For y = 0.8 and n = 2, a = 0.25 and b = 4, giving 2; hill(2, 2) is 4/5 again.
  return or_else(std::pow(b, 1 / std::fabs(n)), kMax);
}

long double gompertz(long double x) {
  if (std::isnan(x)) return x;
  return or_else(std::exp(-std::exp(-x)), 0);
}

long double gompertz_inv(long double y) {
  if (std::isnan(y)) return y;
  if (y <= 0) return -kMax;
  if (y >= 1) return kMax;
  const long double l = std::log(y);
  if (!std::isfinite(l)) return -kMax;
  return or_else(-std::log(-l), kMax);
}

long double richards(long double x, long double nu) {
  if (any_nan(x, nu)) return x + nu;
  const long double a = std::fabs(nu);
  return or_else(std::pow(1 + a * std::exp(-x), -1 / a), 0);
}

long double richards_inv(long double y, long double nu) {
  if (any_nan(y, nu)) return y + nu;
  if (y <= 0) return -kMax;
  if (y >= 1) return kMax;
  const long double a = std::fabs(nu);
  const long double q = (std::pow(y, -a) - 1) / a;
  if (!std::isfinite(q)) return -kMax;
  // If q rounds to 0 for y just below 1, -ln q is +inf and becomes kMax.
  return or_else(-std::log(q), kMax);
}

long double weibull(long double x, long double k) {
  if (any_nan(x, k)) return x + k;
  if (x <= 0) return 0;
  return or_else(-std::expm1(-std::pow(x, std::fabs(k))), 0);  // keeps small x^k
}

long double weibull_inv(long double y, long double k) {
  if (any_nan(y, k)) return y + k;
  if (y <= 0) return 0;
  if (y >= 1) return kMax;
  const long double l = std::log1p(-y);  // keeps tiny y
  if (!std::isfinite(l)) return kMax;
  return or_else(std::pow(-l, 1 / std::fabs(k)), kMax);
}

long double gauss_window(long double x) {
  if (std::isnan(x)) return x;
  return or_else(std::exp(-x * x), 0);
}

long double blackman_window(long double x) {
  if (std::isnan(x)) return x;
  // The weights are the classic two-digit ones, held as doubles.
  constexpr long double w0 = 0.42, w2 = 0.08;
  // The period is 2 pi, with the peak of 0.42 + 0.5 + 0.08 = 1 at x = pi and about 0 at x = 0.
  return or_else(w0 - 0.5L * std::cos(x) + w2 * std::cos(2 * x), 0);
}

long double lanczos_window(long double x, long double a) {
  if (any_nan(x, a)) return x + a;
  // At x = 0 this is 0/0, and the replacement 1 is the limit of sin(ax)/(ax) times sin(x)/x.
  return or_else(std::sin(a * x) * std::sin(x) / (a * x * x), 1);
}

long double vorbis_window(long double x) {
  if (std::isnan(x)) return x;
  const long double s = std::sin(x);
  return or_else(std::sin(half_pi_l * s * s), 0);
}

long double kaiser_window(long double x, long double beta) {
  if (any_nan(x, beta)) return x + beta;
  // 1 - (2x - 1)^2 as 4x(1 - x), and its root, in extended precision: the double root lost
  // hundreds of ULPs once multiplied by a large beta.
  const long double u = 4 * x * (1 - x);
  const long double root = std::sqrt(u);
  // Outside 0 <= x <= 1, u is negative and its root NaN, so the window is 0 there. At x = 0.5 the
  // root is 1 and both Bessel arguments equal beta, the centre of the window.
  if (!std::isfinite(root)) return 0;
  return or_else(bessel_in(0, beta * root) / bessel_in(0, beta), 0);
}

long double hamming_window(long double x, long double a) {
  if (any_nan(x, a)) return x + a;
  // With a = 0.54 this runs from 0.54 - 0.46 = 0.08 at x = 0 to 1 at x = pi.
  return or_else(a + (a - 1) * std::cos(x), 0);
}

}  // namespace kx::math
