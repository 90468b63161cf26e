// Sigmoid and growth curves, their inverses, and the window functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "published_values.h"
#include "reference_sweep.h"
#include "sigmoid_window.h"

namespace kx::math {
namespace {

// Checks the sigmoid and growth curves, their inverses and the window functions: first at points
// with known values, then at the limits where a result is replaced, then by round trips, NaN
// arguments and reference data. The tables hold a label, a computed value and the wanted double,
// and expect_close judges the ordinary entries. kMax, the largest finite double, is what the
// curves return in place of an infinite result, so the limit tests compare with it exactly.
constexpr double kMax = 1.7976931348623157e308;
constexpr double kPi = std::numbers::pi;
constexpr double kE = std::numbers::e;

void expect_close(const Case &c) {
  // A relative error has no meaning against 0, so a zero result gets an absolute bound instead.
  // The relative bound of 3e-16 is a little over the double spacing at 1, about 2.2e-16.
  if (c.want == 0) {
    EXPECT_LT(std::fabs(static_cast<double>(c.got)), 1e-16) << c.what;
  } else {
    EXPECT_LT(rel_err(c.got, c.want), 3e-16) << c.what;
  }
}

TEST(Sigmoid, PublishedValues) {
  // The sign of hill's exponent does not matter: 2^2 / (1 + 2^2) = 0.8 is wanted for 2 and for -2.
  // The arguments built from e use the extended constant, so that their own rounding takes little
  // of the 1e-16 allowed around a zero result.
  const Case cases[] = {
      {"logistic(0)", logistic(0), 0.5},
      {"boltzmann(0)", boltzmann(0), 0.5},
      {"logit(0.5)", logit(0.5L), 0},
      {"boltzmann_inv(0.75)", boltzmann_inv(0.75L), std::log(3.0)},
      {"gudermann(1)", gudermann(1), 0.8657694832396586},
      {"gudermann_inv(gudermann(1))", gudermann_inv(gudermann(1)), 1},
      {"hill(2, 2)", hill(2, 2), 0.8},
      {"hill(2, -2)", hill(2, -2), 0.8},
      {"hill_inv(0.8, 2)", hill_inv(0.8L, 2), 2},
      {"gompertz(0)", gompertz(0), 1 / kE},
      {"gompertz_inv(1/e)", gompertz_inv(1 / std::numbers::e_v<long double>), 0},
      {"richards(0, 1)", richards(0, 1), 0.5},
      {"richards_inv(0.5, 1)", richards_inv(0.5L, 1), 0},
      {"weibull(1, 1)", weibull(1, 1), 1 - 1 / kE},
      {"weibull_inv(1 - 1/e, 1)", weibull_inv(1 - 1 / std::numbers::e_v<long double>, 1), 1},
  };
  for (const Case &c : cases) expect_close(c);
}

TEST(Windows, PublishedValues) {
  // Hamming with weight 0.54 gives 0.54 - 0.46 = 0.08 at 0 and 0.54 + 0.46 = 1 at pi. Kaiser at
  // 0.5 has sqrt(4 * 0.5 * 0.5) = 1, so both Bessel values share one argument and the quotient is
  // 1 for either beta. Lanczos works in radians without a factor pi: at (1, 1) both factors are
  // sin(1) / 1.
  const Case cases[] = {
      {"gauss(0)", gauss_window(0), 1},
      {"blackman(0)", blackman_window(0), 0},
      {"blackman(pi)", blackman_window(std::numbers::pi_v<long double>), 1},
      {"vorbis(pi/2)", vorbis_window(std::numbers::pi_v<long double> / 2), 1},
      {"hamming(0, 0.54)", hamming_window(0, 0.54L), 0.08},
      {"hamming(pi, 0.54)", hamming_window(std::numbers::pi_v<long double>, 0.54L), 1},
      {"lanczos(0, 3)", lanczos_window(0, 3), 1},
      {"lanczos(1, 1)", lanczos_window(1, 1), std::sin(1.0) * std::sin(1.0)},
      {"kaiser(0.5, 8.6)", kaiser_window(0.5L, 8.6L), 1},
      {"kaiser(0.5, -3)", kaiser_window(0.5L, -3), 1},
      {"kaiser(1.5, 5): outside [0, 1]", kaiser_window(1.5L, 5), 0},
      {"kaiser(-0.1, 5)", kaiser_window(-0.1L, 5), 0},
  };
  for (const Case &c : cases) expect_close(c);
  // The blackman weights are the two-digit doubles, so 0 is reached only up to rounding.
  EXPECT_LT(std::fabs(static_cast<double>(blackman_window(0))), 1e-16);
}

// Each rule, in the order the inverses apply them: the lower bound, the upper bound, then the
// non-finite tests in evaluation order.
TEST(Sigmoid, ReplacementRulesInOrder) {
  // The logarithm of this value is about -11399, well inside the finite range, so logit must
  // return it and not -kMax. Its reciprocal does overflow, which is the case hill_inv meets below.
  const long double tiny = std::numeric_limits<long double>::denorm_min();
  // A NaN that arises inside a function from an argument that is not NaN is replaced: the sine or
  // cosine of infinity gives 0 for the windows, and 0/0 gives -kMax in richards_inv. A NaN
  // argument is different and must come back as NaN, as NaNArgumentsGiveNaN checks.
  const Case cases[] = {
      {"logistic(-20000): e^20000 overflows, 1/inf = 0", logistic(-20000), 0},
      {"boltzmann(20000)", boltzmann(20000), 1},
      {"logit(0)", logit(0), -kMax},
      {"logit(1)", logit(1), kMax},
      {"logit(-inf): lower bound first", logit(-INFINITY), -kMax},
      {"logit(tiny): log of a subnormal is finite", logit(tiny),
       static_cast<double>(std::log(tiny))},
      {"boltzmann_inv(0)", boltzmann_inv(0), -kMax},
      {"boltzmann_inv(1)", boltzmann_inv(1), kMax},
      {"gudermann(+huge)", gudermann(1e6L), kPi / 2},
      {"gudermann(-inf)", gudermann(-INFINITY), -kPi / 2},
      {"gudermann_inv(+inf): asinh(tan(inf)) is NaN", gudermann_inv(INFINITY), kMax},
      {"hill(0, 3)", hill(0, 3), 0},
      {"hill(-5, 3): below the smallest normal", hill(-5, 3), 0},
      {"hill(1e4000, 2): p/(p+1) of an infinite p", hill(1e4000L, 2), 1},
      {"hill_inv(0, 2)", hill_inv(0, 2), 0},
      {"hill_inv(1, 2)", hill_inv(1, 2), kMax},
      {"hill_inv(tiny, 2): 1/y - 1 overflows", hill_inv(tiny, 2), 0},
      {"gompertz(-20000)", gompertz(-20000), 0},
      {"gompertz_inv(0)", gompertz_inv(0), -kMax},
      {"gompertz_inv(1)", gompertz_inv(1), kMax},
      {"richards(-20000, 1)", richards(-20000, 1), 0},
      {"richards_inv(0, 1)", richards_inv(0, 1), -kMax},
      {"richards_inv(1, 1)", richards_inv(1, 1), kMax},
      {"richards_inv(0.5, 0): 0/0 quotient", richards_inv(0.5L, 0), -kMax},
      {"weibull(-1, 2)", weibull(-1, 2), 0},
      {"weibull(0, 2)", weibull(0, 2), 0},
      {"weibull_inv(0, 1)", weibull_inv(0, 1), 0},
      {"weibull_inv(1, 1)", weibull_inv(1, 1), kMax},
      {"weibull_inv(0.9, 0): the power overflows", weibull_inv(0.9L, 0), kMax},
      {"gauss(1e3000)", gauss_window(1e3000L), 0},
      {"blackman(inf)", blackman_window(INFINITY), 0},
      {"vorbis(inf)", vorbis_window(INFINITY), 0},
      {"hamming(inf, 0.54)", hamming_window(INFINITY, 0.54L), 0},
      {"lanczos(0, 2)", lanczos_window(0, 2), 1},
  };
  for (const Case &c : cases) {
    // Zeros and the two kMax ends must be hit exactly, with no rounding allowance. Other wants,
    // such as pi/2 or 1, are computed values and get the usual tolerance.
    if (c.want == 0 || std::fabs(c.want) == kMax) {
      EXPECT_EQ(static_cast<double>(c.got), c.want) << c.what;
    } else {
      expect_close(c);
    }
  }
  // The tangent of either infinity is NaN, so the sign of this result has to come from the
  // argument.
  EXPECT_EQ(static_cast<double>(gudermann_inv(-INFINITY)), -kMax);
}

TEST(Sigmoid, InversesUndoTheCurves) {
  // The bounds here are absolute. Near 3 adjacent doubles lie about 4.4e-16 apart, so 1e-15 allows
  // roughly two steps.
  for (long double x : {-4.0L, -0.3L, 0.0L, 0.7L, 3.0L}) {
    EXPECT_NEAR(static_cast<double>(logit(logistic(x))), static_cast<double>(x), 1e-15);
    EXPECT_NEAR(static_cast<double>(boltzmann_inv(boltzmann(x))), static_cast<double>(x), 1e-15);
    EXPECT_NEAR(static_cast<double>(gompertz_inv(gompertz(x))), static_cast<double>(x), 1e-14);
    EXPECT_NEAR(static_cast<double>(richards_inv(richards(x, 2.5L), 2.5L)), static_cast<double>(x),
                1e-14);
  }
  // Arguments are positive because hill and weibull return 0 at and below 0, which leaves nothing
  // to invert. The inverse of hill is given -1.7 on purpose: it must undo the curve made with
  // +1.7.
  for (long double x : {0.2L, 1.0L, 3.0L}) {
    EXPECT_NEAR(static_cast<double>(hill_inv(hill(x, 1.7L), -1.7L)), static_cast<double>(x), 1e-14);
    EXPECT_NEAR(static_cast<double>(weibull_inv(weibull(x, 1.3L), 1.3L)), static_cast<double>(x),
                1e-14);
  }
}

TEST(Sigmoid, NaNArgumentsGiveNaN) {
  // For functions of two arguments the NaN is tried in the first place for some and the second for
  // others, so neither position may be skipped by an early bound test.
  const long double n = NAN;
  const long double results[] = {
      logistic(n),
      logit(n),
      boltzmann(n),
      boltzmann_inv(n),
      gudermann(n),
      gudermann_inv(n),
      hill(n, 2),
      hill(2, n),
      hill_inv(n, 2),
      gompertz(n),
      gompertz_inv(n),
      richards(n, 1),
      richards_inv(n, 1),
      weibull(n, 1),
      weibull_inv(0.5L, n),
      gauss_window(n),
      blackman_window(n),
      lanczos_window(n, 2),
      vorbis_window(n),
      kaiser_window(0.5L, n),
      hamming_window(n, 0.54L),
  };
  for (long double r : results) EXPECT_TRUE(std::isnan(r));
}

// Against mpmath. The window is a quotient of two I0 values taken at beta and at
// beta sqrt(4x(1 - x)), all in extended precision: large beta must not magnify a rounded root.
TEST(Windows, KaiserAgreesWithReferenceData) {
  using A = std::vector<long double>;
  // The reference columns are read by position, x first and then beta. The final argument is the
  // error bound.
  test::expect_reference(
      "kaiser", [](const A &a) { return kaiser_window(a[0], a[1]); }, 1);
}

// The ends of the growth curves where the direct formulas cancel: boltzmann far below 0,
// boltzmann_inv and weibull_inv of tiny y, hill_inv next to 1, weibull of tiny x^k.
TEST(GrowthCurves, KeepTheirRelativeAccuracyAtTheEnds) {
  using A = std::vector<long double>;
  test::expect_reference(
      "boltzmann", [](const A &a) { return boltzmann(a[0]); }, 1);
  test::expect_reference(
      "boltzmann_inv", [](const A &a) { return boltzmann_inv(a[0]); }, 1);
  // Near 1 the form 1/y - 1 loses digits: for y = 1 - 1e-15 the quotient may be off by 5e-20,
  // which is already 5e-5 of the difference.
  test::expect_reference(
      "hill_inv", [](const A &a) { return hill_inv(a[0], a[1]); }, 1);
  // With x^k = 1e-20, e^(-x^k) rounds to 1 even in extended precision, and 1 minus it would give 0
  // instead of 1e-20.
  test::expect_reference(
      "weibull", [](const A &a) { return weibull(a[0], a[1]); }, 1);
  // The same loss in reverse: for y = 1e-20, 1 - y rounds to 1 and its logarithm would be 0.
  test::expect_reference(
      "weibull_inv", [](const A &a) { return weibull_inv(a[0], a[1]); }, 1);
}

}  // namespace
}  // namespace kx::math
