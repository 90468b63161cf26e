// Inverse error functions, Dawson's integral and the Airy functions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "airy.h"
#include "dawson.h"
#include "erf_inverse.h"
#include "reference_sweep.h"

namespace kx::math {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr double kMaxDouble = 1.7976931348623157e308;

using Args = std::vector<long double>;

// The approximations are the double-precision rational forms evaluated in extended precision:
// their own error is a few double ULPs, and the narrowing adds half of one. Small |x| must not
// lose digits on the way into the quantile: (x + 1)/2 rounded in extended precision would cost
// about 2^-11/|x| double ULPs. Below 1e-7 the linear form leaves out the relative term pi x^2/12.
TEST(ErfInverse, MatchesReference) {
  test::expect_reference(
      "erfc_inv", [](const Args &a) { return erfc_inv(a[0]); }, 4);
  test::expect_reference_by_case(
      "erf_inv", [](const Args &a) { return erf_inv(a[0]); },
      [](const Args &a) {
        const double x = std::fabs(static_cast<double>(a[0]));
        return x < 1e-7 ? 4 + 3.2 * x * x / 12 / 0x1p-53 : 4.0;
      });
}

TEST(ErfInverse, EdgeValues) {
  EXPECT_EQ(erfc_inv(1), 0);
  EXPECT_TRUE(std::signbit(erfc_inv(1))) << "erfc_inv(1) is -0";
  for (long double x : {0.0L, -0.0L, -1.0L, -kInf}) EXPECT_EQ(erfc_inv(x), kInf) << x;
  for (long double x : {2.0L, 2.5L, kInf}) EXPECT_EQ(erfc_inv(x), -kInf) << x;
  for (long double x : {-1.0L, -1.5L, -kInf}) EXPECT_EQ(erf_inv(x), -kInf) << x;
  for (long double x : {1.0L, 1.5L, kInf}) EXPECT_EQ(erf_inv(x), kInf) << x;
  // Below 1e-7 the quantile is bypassed: x / (2/sqrt(pi)).
  EXPECT_EQ(static_cast<double>(erf_inv(static_cast<long double>(5e-8))),
            static_cast<double>(static_cast<long double>(5e-8) / 1.12837916709551257390L));
  EXPECT_NEAR(static_cast<double>(erf_inv(static_cast<long double>(5e-8))), 4.431134627263790e-8,
              1e-22);
  EXPECT_TRUE(std::isnan(normal_quantile(-0.1L)));
  EXPECT_TRUE(std::isnan(normal_quantile(1.1L)));
  EXPECT_EQ(normal_quantile(0), -kInf);
  EXPECT_EQ(normal_quantile(1), kInf);
  EXPECT_EQ(normal_quantile(0.5L), 0);
  EXPECT_FALSE(std::signbit(normal_quantile(0.5L)));
  EXPECT_NEAR(static_cast<double>(normal_quantile(std::exp(-32.0L))), -7.6202, 1e-4);
}

TEST(ErfInverse, ErfAndErfcInversesAgree) {
  for (double x = -0.995; x < 1; x += 0.0125) {
    const double a = static_cast<double>(erf_inv(x));
    const double b = static_cast<double>(-erfc_inv(1 + static_cast<long double>(x)));
    EXPECT_NEAR(a, b, 4e-16 * std::fabs(a) + 1e-300) << x;
  }
}

// The quantile switches form at p = e^-2 and mirrors at 1 - e^-2; both sides must meet.
TEST(ErfInverse, ContinuousAcrossSwitches) {
  for (long double p : {0.135335283236612691894L, 0.864664716763387308106L}) {
    const long double below = normal_quantile(p * (1 - 1e-15L));
    const long double above = normal_quantile(p * (1 + 1e-15L));
    EXPECT_NEAR(static_cast<double>(below / above), 1.0, 1e-11) << p;
  }
  // Tail forms switch at ln p = -32.
  const long double p = std::exp(-32.0L);
  EXPECT_NEAR(
      static_cast<double>(normal_quantile(p * (1 - 1e-15L)) / normal_quantile(p * (1 + 1e-15L))),
      1.0, 1e-11);
}

TEST(Dawson, MatchesReference) {
  test::expect_reference(
      "dawson", [](const Args &a) { return dawson(a[0]); }, 4);
}

TEST(Dawson, EdgeValuesAndSymmetry) {
  EXPECT_EQ(dawson(0), 0);
  EXPECT_EQ(static_cast<double>(dawson(2e9L)), 2.5e-10);
  EXPECT_EQ(dawson(kInf), 0);
  EXPECT_TRUE(std::isnan(dawson(std::numeric_limits<long double>::quiet_NaN())));
  for (long double x : {0.1L, 1.0L, 3.2L, 3.3L, 6.0L, 7.0L, 1e10L})
    EXPECT_EQ(dawson(-x), -dawson(x));
  for (long double x : {3.25L, 6.25L, 1e9L}) {
    const long double lo = dawson(x * (1 - 1e-15L)), hi = dawson(x * (1 + 1e-15L));
    EXPECT_NEAR(static_cast<double>(lo / hi), 1.0, 1e-11) << x;
  }
}

TEST(Airy, MatchesReference) {
  // Away from the zeros the error is relative; on the oscillating side a small absolute error
  // near each zero is all that the modulus-phase form promises.
  // The power series stops at a relative 2^-53 of its two parts, whose difference Ai is up
  // to about 50 times smaller near x = 2.09: some tens of ULPs there.
  test::expect_reference(
      "airy_ai", [](const Args &a) { return airy_ai(a[0]); }, 4, 1e-17L);
  test::expect_reference(
      "airy_bi", [](const Args &a) { return airy_bi(a[0]); }, 2, 1e-17L);
}

// Beyond about -1e17 a double's phase (2/3)|x|^1.5 is not resolved, but Ai and Bi stay within
// their modulus sqrt(Ai^2 + Bi^2) ~ |x|^-1/4 / sqrt(pi) (they came out as inf or 1e290 there).
TEST(Airy, FarOscillationsStayWithinTheModulus) {
  for (long double x : {-1e20L, -5.6e20L, -1e29L, -4.9e212L, -1.7e214L, -3.6e285L, -1e300L,
                        -1.7976931348623157e308L}) {
    const long double modulus = 1 / std::sqrt(std::sqrt(-x) * std::numbers::pi_v<long double>);
    const long double ai = airy_ai(x), bi = airy_bi(x);
    EXPECT_TRUE(std::isfinite(ai) && std::isfinite(bi)) << static_cast<double>(x);
    EXPECT_LE(std::hypot(ai, bi), modulus * (1 + 1e-12L)) << static_cast<double>(x);
  }
}

TEST(Airy, EdgeValues) {
  EXPECT_EQ(static_cast<double>(airy_ai(0)), 0.3550280538878172);
  EXPECT_NEAR(static_cast<double>(airy_bi(0)), 0.6149266274460007, 2e-16);
  EXPECT_EQ(airy_ai(104), 0);
  EXPECT_EQ(static_cast<double>(airy_bi(104)), kMaxDouble);
  EXPECT_EQ(static_cast<double>(airy_bi(kInf)), kMaxDouble);
  EXPECT_NEAR(static_cast<double>(airy_ai(1)), 0.1352924163128814, 1e-16);
  EXPECT_NEAR(static_cast<double>(airy_bi(1)), 1.2074235949528713, 1e-15);
  EXPECT_NEAR(static_cast<double>(airy_ai(-3)), -0.378814293677658, 1e-15);
  EXPECT_NEAR(static_cast<double>(airy_bi(10) / 455641153.548225L), 1.0, 1e-14);
  EXPECT_TRUE(std::isnan(airy_ai(std::numeric_limits<long double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(airy_bi(std::numeric_limits<long double>::quiet_NaN())));
}

TEST(Airy, ContinuousAcrossSwitches) {
  struct Switch {
    long double (*f)(long double);
    long double at;
  } const cases[] = {{airy_ai, -2.09}, {airy_ai, 2.09}, {airy_bi, -2.09}, {airy_bi, 8.3203353}};
  for (const Switch &s : cases) {
    const long double lo = s.f(s.at * (1 - 1e-15L)), hi = s.f(s.at * (1 + 1e-15L));
    EXPECT_NEAR(static_cast<double>(lo / hi), 1.0, 1e-11) << static_cast<double>(s.at);
  }
}

}  // namespace
}  // namespace kx::math
