/*
 * Computes psi by moving the argument to where a direct formula is accurate, while r collects the
 * terms each move costs. Negative arguments are reflected first. Integers up to 10 then take a
 * harmonic sum, other values below 10 are shifted into [1, 2] for the rational fit, and larger
 * ones use the asymptotic series.
 */
#include "digamma.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "fast_round.h"
#include "math_constants.h"
#include "poly_eval.h"
#include "trig_reduce.h"

namespace kx::math {

namespace {

// Asymptotic series coefficients B_2k / 2k, highest power first.
constexpr double kA[7] = {
    8.33333333333333333333E-2,  -2.10927960927960927961E-2, 7.57575757575757575758E-3,
    -4.16666666666666666667E-3, 3.96825396825396825397E-3,  -8.33333333333333333333E-3,
    8.33333333333333333333E-2,
};

// Rational approximation on [1, 2] around the positive zero.
constexpr double kP[6] = {
    -0.002071332116774595, -0.04525132144873906, -0.28919126444774784,
    -0.6503185377089651,   -0.3255503118680449,  0.25479851061131553,
};
constexpr double kQ[7] = {
    -5.578984132167551e-07,
    0.0021284987017821146,
    0.054151797245674226,
    0.43593529692665967,
    1.4606242909763516,
    2.076711702373047,
    1.0,
};

// The positive zero in two parts, so that x - root keeps its relative accuracy next to it.
constexpr long double kRoot = 1.46163214496836234128091663864L;
constexpr long double kRootLo = -1.8257096315963484214601e-20L;
constexpr long double kOffset = 0.99558162689208984375L;  // exactly a float
// From here on the series, about 1/(12 x^2), is far below the rounding of ln x.
constexpr long double kNoSeriesFrom = 1e17;

}  // namespace

long double digamma(long double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) {
    errno = EINVAL;
    return x > 0 ? x : std::numeric_limits<long double>::quiet_NaN();
  }
  if (x == 0) return 0;

  long double r = 0;
  if (x < 0) {
    const long double f = x - trunc_fast(x);  // exact
    if (f == 0) {
      errno = EINVAL;
      return std::numeric_limits<long double>::quiet_NaN();
    }
    // Reflection: psi(x) = psi(1 - x) - pi / tan(pi x). The tangent has period pi, so the fraction
    // f can stand in for x.
    r = -pi_l / tan_fast(pi_l * f);
    x = 1 - x;
  }

  if (x <= 10 && is_integer_fast(x)) {
    const int n = static_cast<int>(x);
    for (int i = 1; i < n; ++i) r += 1.0L / i;
    return r - euler_gamma_l;
  }

  if (x < 1) {
    r -= 1 / x;
    x += 1;
  } else if (x < 10) {
    // psi(x) = psi(x - 1) + 1/(x - 1), so x must drop before its reciprocal is added: 3.5 adds
    // 1/2.5 and 1/1.5 and ends at 1.5.
    while (x > 2) {
      x -= 1;
      r += 1 / x;
    }
  }

  if (x >= 1 && x <= 2) {
    const long double t = x - 1;
    return r + ((x - kRoot) - kRootLo) * (kOffset + poly_eval(t, kP) / poly_eval(t, kQ));
  }

  long double y = 0;
  if (x < kNoSeriesFrom) {
    const long double z = 1 / (x * x);
    y = z * poly_eval(z, kA);
  }
  return r + std::log(x) - 0.5L / x - y;
}

}  // namespace kx::math
