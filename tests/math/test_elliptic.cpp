// Legendre elliptic integrals and the Carlson forms under them.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <numbers>

#include "elliptic.h"
#include "published_values.h"
#include "reference_sweep.h"

namespace kx::math {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Elliptic, PublishedValues) {
  const Case cases[] = {
      {"K(0.5)", comp_ellint_1(0.5L), 1.685750354812596},
      {"E(0.5)", comp_ellint_2(0.5L), 1.4674622093394272},
      {"K(0)", comp_ellint_1(0), kPi / 2},
      {"E(1)", comp_ellint_2(1), 1},
      {"F(0.5, 1)", ellint_1(0.5L, 1), 1.0373561200021775},
      {"E(0.5, 1)", ellint_2(0.5L, 1), 0.9648764542686277},
      {"F(0.5, pi/2) = K(0.5)", ellint_1(0.5L, kPi / 2), 1.685750354812596},
      {"F(0.5, 4): one period added", ellint_1(0.5L, 4), 4.254327497523584},
      {"Pi(0.3, 0.5)", comp_ellint_3(0.5L, 0.3L), 1.4715681939859637},
      {"Pi(-0.3, 0.5)", comp_ellint_3(0.5L, -0.3L), 2.027792445811132},
      {"Pi(0.3; pi/2, 0.5)", ellint_3(0.5L, 0.3L, kPi / 2), 1.4715681939859637},
  };
  for (const Case &c : cases) EXPECT_LT(rel_err(c.got, c.want), 4e-16) << c.what;
}

// Next to k = 1 the integrals hang on y = 1 - k^2, which must keep its digits (values: mpmath
// at 200 bits for the double k).
TEST(Elliptic, CompleteIntegralsNextToModulusOne) {
  const struct {
    double k, K, E;
  } rows[] = {
      {0.9999999, 9.098769026520712, 1.0000008598768788},
      {0.9999999999, 12.552646195042595, 1.0000000012052648},
      {0.9999999999990905, 14.902664382045375, 1.000000000013099},
      {-0.9999999999999999, 19.40812105567847, 1.000000000000002},
  };
  for (const auto &r : rows) {
    EXPECT_LT(rel_err(comp_ellint_1(r.k), r.K), 4e-16) << r.k;
    EXPECT_LT(rel_err(comp_ellint_2(r.k), r.E), 4e-16) << r.k;
    EXPECT_LT(rel_err(comp_ellint_3(r.k, 0), r.K), 4e-16) << r.k;
  }
}

TEST(Elliptic, DomainErrorsGiveNaNWithEinval) {
  struct Bad {
    const char *what;
    long double (*call)();
  };
  const Bad bad[] = {
      {"K(1)", [] { return comp_ellint_1(1); }},
      {"K(-1.5)", [] { return comp_ellint_1(-1.5L); }},
      {"E(1.01)", [] { return comp_ellint_2(1.01L); }},
      {"Pi(0.3, 1)", [] { return comp_ellint_3(1, 0.3L); }},
      {"F(1, 0.5)", [] { return ellint_1(1, 0.5L); }},
      {"E(2, 0.5)", [] { return ellint_2(2, 0.5L); }},
      {"Pi(0.2; 0.5, 1)", [] { return ellint_3(1, 0.2L, 0.5L); }},
  };
  for (const Bad &b : bad) {
    errno = 0;
    EXPECT_TRUE(std::isnan(b.call())) << b.what;
    EXPECT_EQ(errno, EINVAL) << b.what;
  }
}

TEST(Elliptic, ModulusOneIsInsideTheSecondKind) {
  errno = 0;
  // E(phi, 1) = sin(phi) on [-pi/2, pi/2].
  EXPECT_LT(rel_err(ellint_2(1, 0.7L), std::sin(0.7)), 4e-16);
  EXPECT_EQ(errno, 0);
}

TEST(Elliptic, ThirdKindPoleIsAtMinusOne) {
  // With the (1 + n sin^2) weight the integrand blows up only for n = -1.
  EXPECT_EQ(comp_ellint_3(0.5L, -1), HUGE_VALL);
  EXPECT_EQ(comp_ellint_3(0.0L, -1), HUGE_VALL);
  // n = 1 is an ordinary point: Pi(1, 0) = pi / (2 sqrt 2).
  EXPECT_LT(rel_err(comp_ellint_3(0, 1), kPi / (2 * std::sqrt(2.0))), 4e-16);
}

TEST(Elliptic, IncompleteIntegralsAreOddAndQuasiPeriodic) {
  for (long double k : {0.0L, 0.3L, 0.9L}) {
    for (long double phi : {0.4L, 1.3L, 2.9L}) {
      EXPECT_EQ(ellint_1(k, -phi), -ellint_1(k, phi));
      EXPECT_EQ(ellint_2(k, -phi), -ellint_2(k, phi));
      const long double shifted = ellint_1(k, phi + 2 * std::numbers::pi_v<long double>);
      EXPECT_NEAR(static_cast<double>(shifted),
                  static_cast<double>(ellint_1(k, phi) + 4 * comp_ellint_1(k)), 1e-14);
    }
  }
}

TEST(Carlson, KnownClosedForms) {
  // R_F(x, x, x) = x^-1/2, R_C(x, x) = x^-1/2, R_D(x, x, x) = R_J(x, x, x, x) = x^-3/2,
  // R_C(0, 1/4) = pi, R_F(0, 1, 1) = pi / 2.
  EXPECT_LT(rel_err(carlson_rf(4, 4, 4), 0.5), 1e-17);
  EXPECT_LT(rel_err(carlson_rc(9, 9), 1.0 / 3), 1e-17);
  EXPECT_LT(rel_err(carlson_rd(4, 4, 4), 0.125), 1e-17);
  EXPECT_LT(rel_err(carlson_rj(4, 4, 4, 4), 0.125), 1e-17);
  EXPECT_LT(rel_err(carlson_rc(0, 0.25L), kPi), 4e-16);
  EXPECT_LT(rel_err(carlson_rf(0, 1, 1), kPi / 2), 4e-16);
  // Carlson's published test values.
  EXPECT_LT(rel_err(carlson_rf(1, 2, 0), 1.3110287771461), 1e-13);
  EXPECT_LT(rel_err(carlson_rd(0, 2, 1), 1.7972103521034), 1e-13);
  EXPECT_LT(rel_err(carlson_rj(2, 3, 4, 5), 0.14297579667157), 1e-13);
}

TEST(Elliptic, NonFiniteArgumentsEndQuickly) {
  // The duplication loops are capped; NaN and infinities must come back, not spin.
  EXPECT_TRUE(std::isnan(comp_ellint_1(NAN)));
  EXPECT_TRUE(std::isnan(ellint_1(0.5L, NAN)));
  EXPECT_TRUE(std::isnan(ellint_1(0.5L, INFINITY)));
  EXPECT_TRUE(std::isnan(ellint_3(0.5L, NAN, 1)));
  EXPECT_TRUE(std::isnan(carlson_rf(NAN, 1, 1)));
  EXPECT_TRUE(std::isfinite(ellint_2(0.5L, 1e300L)));
}

// Against mpmath (tests/math/data). Carlson's duplication with these tolerances and the
// fifth-order series is good to an extended ulp or two, so a double result is within 2 ULP; near
// k = 1 the conditioning of 1 - k^2 adds a little.
TEST(Elliptic, AgreesWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference(
      "comp_ellint_1", [](const A &a) { return comp_ellint_1(a[0]); }, 2);
  test::expect_reference(
      "comp_ellint_2", [](const A &a) { return comp_ellint_2(a[0]); }, 1);
  test::expect_reference(
      "comp_ellint_3", [](const A &a) { return comp_ellint_3(a[0], a[1]); }, 2.5);
  test::expect_reference(
      "ellint_1", [](const A &a) { return ellint_1(a[0], a[1]); }, 2);
  test::expect_reference(
      "ellint_2", [](const A &a) { return ellint_2(a[0], a[1]); }, 1);
  test::expect_reference(
      "ellint_3", [](const A &a) { return ellint_3(a[0], a[1], a[2]); }, 1);
}

}  // namespace
}  // namespace kx::math
