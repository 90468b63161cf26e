// Orthogonal polynomials, polygamma, and the Brillouin and Langevin functions.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "magnetization.h"
#include "orthopoly.h"
#include "polygamma.h"
#include "reference_sweep.h"
#include "published_values.h"

namespace kx::math {
namespace {

TEST(OrthogonalPolynomials, PublishedValues) {
  const Case cases[] = {
      {"H3(0.5)", hermite(3, 0.5L), -5},
      {"H2(1.5) = 4x^2 - 2", hermite(2, 1.5L), 7},
      {"H0(9)", hermite(0, 9), 1},
      {"L2(1)", laguerre(2, 1), -0.5},
      {"L-1(0.7) = e^x", laguerre(-1, 0.7L), std::exp(0.7)},
      {"L2^(1)(1)", assoc_laguerre_l(2, 1, 1), 0.5},
      {"P2(0.5)", legendre_p(2, 0.5L), -0.125},
      {"P-3(0.3) = P2(0.3)", legendre_p(-3, 0.3L), 1.5 * 0.09 - 0.5},
      {"P7(1)", legendre_p(7, 1), 1},
      {"P1^1(0.5)", assoc_legendre(1, 1, 0.5L), -0.8660254037844386},
      {"P2^1(0.5)", assoc_legendre(2, 1, 0.5L), -1.299038105676658},
      {"P1^-1(0.5)", assoc_legendre(1, -1, 0.5L), 0.4330127018922193},
      {"P1^1(2): x limited to 1", assoc_legendre(1, 1, 2), 0},
  };
  for (const Case &c : cases) {
    if (c.want == 0) {
      EXPECT_EQ(c.got, 0) << c.what;
    } else {
      EXPECT_LT(rel_err(c.got, c.want), 3e-16) << c.what;
    }
  }
  EXPECT_EQ(assoc_legendre(2, 3, 0.4L), 0);
  EXPECT_EQ(assoc_legendre(2, -3, 0.4L), 0);
  // l < 0 folds to -l - 1.
  EXPECT_EQ(assoc_legendre(-3, 1, 0.4L), assoc_legendre(2, 1, 0.4L));
}

TEST(OrthogonalPolynomials, HugeOrdersAreBoundedAndReported) {
  errno = 0;
  EXPECT_TRUE(std::isnan(assoc_laguerre_l(UINT32_MAX, 0, 0.5L)));
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_TRUE(std::isnan(legendre_p(INT_MIN, 0.5L)));
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_TRUE(std::isnan(assoc_legendre(INT_MAX, 3, 0.5L)));
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_TRUE(std::isnan(laguerre(INT_MIN, 0.5L)));
  EXPECT_EQ(errno, EINVAL);
  // m = INT_MIN: |m| exceeds every degree.
  EXPECT_EQ(assoc_legendre(5, INT_MIN, 0.5L), 0);
  // Hermite overflows long before the order limit; the recurrence stops once it is lost.
  EXPECT_TRUE(std::isnan(hermite(5000000, 0.5L)));
  // Within the limit, a high order still gives a bounded, correct-looking value.
  EXPECT_LE(std::fabs(legendre_p(1000000, 0.3L)), 1);
}

TEST(Polygamma, PublishedValues) {
  const Case cases[] = {
      {"psi1(1) = pi^2/6", polygamma(1, 1), std::numbers::pi * std::numbers::pi / 6},
      {"psi2(1) = -2 zeta(3)", polygamma(2, 1), -2.4041138063191885},
      {"psi0(1) = -gamma", polygamma(0, 1), -0.5772156649015329},
      {"psi-1(3) = ln 2", polygamma(-1, 3), std::numbers::ln2},
  };
  for (const Case &c : cases) EXPECT_LT(rel_err(c.got, c.want), 4e-16) << c.what;
  // The order n + 1 is formed without int overflow; the value is simply not finite.
  EXPECT_FALSE(std::isfinite(polygamma(INT_MAX, 2)));
}

TEST(Magnetization, PublishedValues) {
  EXPECT_EQ(brillouin(3, 0), 0);
  EXPECT_EQ(brillouin(0, 1.5L), 0);
  EXPECT_EQ(langevin(0), 0);
  EXPECT_LT(rel_err(brillouin(1, 1), 0.5752103826044415), 3e-16);
  EXPECT_LT(rel_err(langevin(1), 0.313035285499331), 1e-15);
  EXPECT_EQ(brillouin(2, -1.5L), -brillouin(2, 1.5L));
}

TEST(Magnetization, SmallArgumentsKeepTheirDigits) {
  // coth x - 1/x cancels to nothing near 0; the values are x/3 and (J+1)/(3J) x there.
  EXPECT_LT(rel_err(langevin(1e-10L), 1e-10 / 3), 3e-16);
  EXPECT_LT(rel_err(langevin(-1e-300L), -1e-300 / 3), 3e-16);
  EXPECT_LT(rel_err(brillouin(1, 1e-9L), 2e-9 / 3), 3e-16);
  EXPECT_LT(rel_err(brillouin(4, 1e-9L), (5.0 / 12) * 1e-9), 3e-16);
  // Continuous where the series hands over to the closed form.
  const long double below = langevin(std::nextafter(0.1L, 0.0L)), at = langevin(0.1L);
  EXPECT_LT(std::fabs(below / at - 1), 1e-16L);
}

// Against mpmath. The recurrences run in extended precision, so the double results are
// correctly rounded or nearly so at the tabulated orders.
TEST(OrthogonalPolynomials, AgreeWithReferenceData) {
  using A = std::vector<long double>;
  auto u = [](long double v) { return static_cast<uint32_t>(v); };
  auto i = [](long double v) { return static_cast<int>(v); };
  test::expect_reference(
      "hermite", [&](const A &a) { return hermite(u(a[0]), a[1]); }, 1);
  test::expect_reference(
      "laguerre", [&](const A &a) { return laguerre(i(a[0]), a[1]); }, 1);
  test::expect_reference(
      "assoc_laguerre", [&](const A &a) { return assoc_laguerre_l(u(a[0]), u(a[1]), a[2]); }, 1);
  test::expect_reference(
      "legendre", [&](const A &a) { return legendre_p(i(a[0]), a[1]); }, 1);
  test::expect_reference(
      "assoc_legendre", [&](const A &a) { return assoc_legendre(i(a[0]), i(a[1]), a[2]); }, 1);
  test::expect_reference(
      "polygamma", [&](const A &a) { return polygamma(i(a[0]), a[1]); }, 1.5);
  test::expect_reference(
      "brillouin", [&](const A &a) { return brillouin(u(a[0]), a[1]); }, 1);
  test::expect_reference(
      "langevin", [](const A &a) { return langevin(a[0]); }, 1);
}

}  // namespace
}  // namespace kx::math
