// Sine and cosine integrals and their hyperbolic forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cephes_tables.h"
#include "published_values.h"
#include "reference_sweep.h"
#include "sici.h"

namespace kx::math {
namespace {

constexpr double kMax = 1.7976931348623157e308;

TEST(SineCosineIntegrals, PublishedValues) {
  struct Case {
    const char *what;
    long double got;
    double want;
  } const cases[] = {
      {"Si(1)", sine_integral(1), 0.946083070367183},
      {"Si(-1)", sine_integral(-1), -0.946083070367183},
      {"Si(5)", sine_integral(5), 1.549931244944674},
      {"Ci(1)", cosine_integral(1), 0.3374039229009681},
      {"Ci(-1)", cosine_integral(-1), 0.3374039229009681},
      {"Shi(1)", hyperbolic_sine_integral(1), 1.0572508753757286},
      {"Shi(-1)", hyperbolic_sine_integral(-1), -1.0572508753757286},
      {"Chi(1)", hyperbolic_cosine_integral(1), 0.8378669409802082},
  };
  for (const auto &c : cases) EXPECT_LT(rel_err(c.got, c.want), 1e-14) << c.what;
}

TEST(SineCosineIntegrals, EdgeResults) {
  EXPECT_EQ(cosine_integral(0), -kMax);
  EXPECT_EQ(hyperbolic_cosine_integral(0), -kMax);
  EXPECT_EQ(hyperbolic_cosine_integral(-1e-310L), -kMax);
  EXPECT_EQ(hyperbolic_sine_integral(1001), kMax);
  EXPECT_EQ(hyperbolic_sine_integral(-1001), -kMax);
  EXPECT_EQ(hyperbolic_cosine_integral(-1001), kMax);
  EXPECT_EQ(hyperbolic_cosine_integral(INFINITY), kMax);
  const long double tiny = sine_integral(-1e-310L);
  EXPECT_EQ(tiny, 0);
  EXPECT_TRUE(std::signbit(tiny));
  // Far out, on the asymptotic forms (mpmath values): Ci is not sin(x)/x alone, whose error
  // at 1e10 was 1e6 ULP.
  EXPECT_EQ(static_cast<double>(sine_integral(2e9)), 1.570796326592841690308699);
  EXPECT_EQ(static_cast<double>(cosine_integral(2e9)), 4.573552292234931228907572e-10);
  EXPECT_EQ(static_cast<double>(cosine_integral(1e10)), -4.875060251748226537858e-11);
  // At the infinities the limits, not NaN.
  EXPECT_EQ(static_cast<double>(sine_integral(-INFINITY)), -std::numbers::pi / 2);
  EXPECT_EQ(cosine_integral(INFINITY), 0);
  EXPECT_TRUE(std::isnan(hyperbolic_sine_integral(NAN)));
}

TEST(SineCosineIntegrals, ContinuousAcrossMethodSwitches) {
  struct Switch {
    const char *what;
    long double (*f)(long double);
    long double at;
  } const switches[] = {
      {"Si at 4", sine_integral, 4},
      {"Si at 8", sine_integral, 8},
      {"Ci at 4", cosine_integral, 4},
      {"Ci at 8", cosine_integral, 8},
      {"Shi at 8", hyperbolic_sine_integral, 8},
      {"Shi at 18", hyperbolic_sine_integral, 18},
      {"Shi at 88", hyperbolic_sine_integral, 88},
      {"Chi at 8", hyperbolic_cosine_integral, 8},
      {"Chi at 18", hyperbolic_cosine_integral, 18},
      {"Chi at 88", hyperbolic_cosine_integral, 88},
  };
  for (const auto &s : switches) {
    // One extended ulp either side: the function itself moves by far less than 1e-12 there.
    const long double below = std::nextafter(s.at, 0.0L), above = std::nextafter(s.at, 100.0L);
    const long double lo = s.f(below), mid = s.f(s.at), hi = s.f(above);
    EXPECT_LT(std::fabs(lo / mid - 1), 1e-12L) << s.what;
    EXPECT_LT(std::fabs(hi / mid - 1), 1e-12L) << s.what;
  }
}

TEST(SineCosineIntegrals, ChebyshevSumMatchesDirectSeries) {
  // sum' c_k T_k(x/2) with c = {1, 2, 3}: 0.5*3 + 2*T1 + 1*T2, T evaluated at x/2.
  const double c[] = {1.0, 2.0, 3.0};
  const long double x = 0.6L, t = x / 2;
  const long double want = 0.5L * 3 + 2 * t + 1 * (2 * t * t - 1);
  EXPECT_NEAR(static_cast<double>(chebyshev_eval(x, c, 3)), static_cast<double>(want), 1e-18);
}

TEST(SineCosineIntegrals, HypergeometricSumSettles) {
  EXPECT_EQ(hypergeometric_sum(0.5L, 1, 1, 0), 1);
  // 3F0(1/2, 1, 1; ; 4/x^2) = sum (2k)!/x^(2k); at x = 100 its terms fall fast.
  long double want = 0, term = 1;
  for (int k = 0; k < 30; ++k) {
    want += term;
    term *= (2.0L * k + 1) * (2.0L * k + 2) / 1e4L;
  }
  EXPECT_LT(std::fabs(hypergeometric_sum(0.5L, 1, 1, 4e-4L) / want - 1), 1e-15L);
  // A divergent call comes back (with its best total) instead of looping.
  EXPECT_TRUE(std::isfinite(hypergeometric_sum(1, 1, 1, 5)));
}

// Against mpmath. The rational forms and Chebyshev sums are good to about 1e-16 relative. Ci
// crosses zero (near 0.6165, 3.3842, ...) as gamma + ln x and the rational term cancel, so there
// only its absolute error stays small: a fraction of a double ULP of those terms (about 1.3).
TEST(SineCosineIntegrals, AgreesWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference(
      "si", [](const A &a) { return sine_integral(a[0]); }, 1);
  test::expect_reference(
      "ci", [](const A &a) { return cosine_integral(a[0]); }, 2, 4e-19L);
  test::expect_reference(
      "shi", [](const A &a) { return hyperbolic_sine_integral(a[0]); }, 2);
  test::expect_reference(
      "chi", [](const A &a) { return hyperbolic_cosine_integral(a[0]); }, 2);
}

}  // namespace
}  // namespace kx::math
