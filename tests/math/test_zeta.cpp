// Riemann and Hurwitz zeta, Dirichlet eta, and their inverses.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "reference_sweep.h"
#include "zeta.h"
#include "zeta_inverse.h"

namespace kx::math {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
using Args = std::vector<long double>;

double d(long double v) { return static_cast<double>(v); }

// The rational forms are double-precision fits evaluated in extended precision; the reflection
// multiplies the extended errors of gamma, power and sine, the sine taken of s reduced to
// [-1, 1] first, so that points a few ULPs from the trivial zeros keep their relative accuracy
// (the data holds -2, -18, -60 and -150 times 1 +- 2e-15).
double zeta_bound(const Args &) { return 4.0; }

TEST(RiemannZeta, MatchesReference) {
  test::expect_reference_by_case(
      "rzeta", [](const Args &a) { return riemann_zeta(a[0]); }, zeta_bound);
}

TEST(RiemannZeta, TrivialZeros) {
  for (long double s = -2; s > -170; s -= 2) {
    const long double scale = std::fabs(riemann_zeta(s - 1));
    EXPECT_LE(std::fabs(riemann_zeta(s)), 1e-15L * scale) << d(s);
  }
}

TEST(RiemannZeta, EdgeValues) {
  EXPECT_EQ(d(riemann_zeta(0)), -0.5);
  EXPECT_EQ(d(riemann_zeta(2)), 1.6449340668482264);
  EXPECT_EQ(d(riemann_zeta(3)), 1.2020569031595942);
  EXPECT_NEAR(d(riemann_zeta(2.5L)), 1.3414872572509173, 4e-16);
  EXPECT_NEAR(d(riemann_zeta(0.5L)), -1.4603545088095866, 4e-16);
  EXPECT_NEAR(d(riemann_zeta(-1)), -1.0 / 12, 1e-17);
  EXPECT_EQ(riemann_zeta(1), kInf);
  EXPECT_EQ(riemann_zeta(200), 1);
  EXPECT_EQ(riemann_zeta(127), 1);
  EXPECT_EQ(riemann_zeta(-200), 0);
  EXPECT_EQ(riemann_zeta(kInf), 1);
  EXPECT_EQ(riemann_zeta(-kInf), 0);
  EXPECT_TRUE(std::isnan(riemann_zeta(kNaN)));
  EXPECT_NEAR(d(riemann_zeta(-0.005L)), -0.49543, 1e-5);
  // Integers above 30 come from the rational form, not the table.
  EXPECT_NEAR(d(riemann_zeta(31)), 1.0000000004656629, 2.3e-16);
}

TEST(RiemannZeta, ClearsErrno) {
  for (long double s : {-50.0L, -0.005L, 0.5L, 2.0L, 5.5L, 20.0L, 80.0L, 200.0L}) {
    errno = ERANGE;
    riemann_zeta(s);
    EXPECT_EQ(errno, 0) << d(s);
  }
}

TEST(RiemannZeta, ContinuousAcrossSwitches) {
  for (long double s : {-0.01L, 10.0L, 50.0L}) {
    const long double lo = riemann_zeta(s * (1 - 1e-15L) - 1e-18L);
    const long double hi = riemann_zeta(s * (1 + 1e-15L) + 1e-18L);
    EXPECT_NEAR(d(lo / hi), 1.0, 1e-11) << d(s);
  }
}

// For s < 0 the Taylor series about q = 1 (from -8 on) avoids the cancelling Euler-Maclaurin
// sum; its terms carry the extended-precision error of the Riemann zeta values, which shows
// as an absolute error next to the zeros in q of non-integer s.
TEST(HurwitzZeta, MatchesReference) {
  constexpr double kAny = std::numeric_limits<double>::infinity();
  test::expect_reference_by_case(
      "hzeta", [](const Args &a) { return hurwitz_zeta(a[0], a[1]); },
      [kAny](const Args &a) { return a[0] < 0 ? kAny : 64.0; });
  test::expect_reference_by_case(
      "hzeta", [](const Args &a) { return hurwitz_zeta(a[0], a[1]); },
      [kAny](const Args &a) { return a[0] < 0 ? 16.0 : kAny; }, 1e-17L);
}

// Where the Taylor series cancels (q^-s against zeta(s, q + 1) for q < 1/2, fifty times the
// result here) and next to the zeros of the Bernoulli polynomials at q = 1/2 and 1, the result
// keeps its relative accuracy (mpmath at 50 digits). The rounded Riemann zeta values inside the
// series cost 18 ULPs at the first point; the polynomials in powers of q, a relative 1e-7 next
// to the zeros.
TEST(HurwitzZeta, RelativeAccuracyWhereTermsCancel) {
  struct Case {
    double s, q;
    long double want;
  };
  const Case cases[] = {
      {-1.6469657200574117, 0.36902305088834464, -0.0037429212185297511446L},
      {-2.9999999999, 0.5, -0.0072916666670650892997L},
      {-6, 0.50000000000050004, 1.1533763362370748274e-14L},
      {-8, 0.49999999999950001, 1.653609251843028242e-14L},
      {-8, 1.0000000000009095, 3.0316490059097607932e-14L},
  };
  for (const Case &c : cases)
    EXPECT_LE(test::ulp_error_floor(static_cast<double>(hurwitz_zeta(c.s, c.q)), c.want, 0), 4)
        << c.s << " " << c.q;
}

TEST(HurwitzZeta, EdgeValuesAndErrno) {
  struct Case {
    long double s, q;
    long double want;  // NaN: expect NaN
    int err;
  } const cases[] = {
      {1, 2.5L, kInf, EINVAL},     {2, -3, kInf, EINVAL},          {2, 0, kInf, EINVAL},
      {2.5L, -0.5L, kNaN, EINVAL}, {2, 2, 0.6449340668482264L, 0}, {kNaN, 2, kNaN, 0},
      {2, kNaN, kNaN, 0},
  };
  for (const Case &c : cases) {
    errno = ERANGE;
    const long double got = hurwitz_zeta(c.s, c.q);
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << d(c.s) << "," << d(c.q);
    } else if (std::isinf(c.want)) {
      EXPECT_EQ(got, c.want) << d(c.s) << "," << d(c.q);
    } else {
      EXPECT_NEAR(d(got), d(c.want), 2e-16 * std::fabs(d(c.want))) << d(c.s) << "," << d(c.q);
    }
    EXPECT_EQ(errno, c.err) << d(c.s) << "," << d(c.q);
  }
  // q = 1 is the Riemann function itself.
  for (long double s : {-3.5L, 0.5L, 2.5L, 60.0L}) EXPECT_EQ(hurwitz_zeta(s, 1), riemann_zeta(s));
  // Large-q formula.
  EXPECT_NEAR(d(hurwitz_zeta(2, 1e9L)), 1.0000000005e-9, 1e-24);
  // zeta(2, -0.5) = zeta(2, 0.5) + 1/0.25, computed by summation.
  EXPECT_NEAR(d(hurwitz_zeta(2, -0.5L)), 4.934802200544679 + 4, 1e-14);
  // A hopelessly negative q is refused rather than summed for hours.
  errno = 0;
  EXPECT_TRUE(std::isnan(hurwitz_zeta(2, -1e9L - 0.5L)));
  EXPECT_NE(errno, 0);
}

TEST(HurwitzZeta, ShiftBySumOfTerms) {
  // zeta(s, q) = q^-s + zeta(s, q + 1).
  for (long double s : {1.5L, 2.0L, 3.3L, 7.0L})
    for (long double q : {0.3L, 1.7L, 4.2L, 11.0L}) {
      const long double lhs = hurwitz_zeta(s, q);
      const long double rhs = std::pow(q, -s) + hurwitz_zeta(s, q + 1);
      EXPECT_NEAR(d(lhs / rhs), 1.0, 1e-15) << d(s) << "," << d(q);
    }
}

TEST(Eta, MatchesReference) {
  test::expect_reference_by_case(
      "eta", [](const Args &a) { return dirichlet_eta(a[0]); }, zeta_bound);
}

TEST(Eta, EdgeValues) {
  EXPECT_EQ(d(dirichlet_eta(1)), 0.6931471805599453);
  EXPECT_EQ(d(dirichlet_eta(1 + 1e-16L)), 0.6931471805599453);
  EXPECT_NEAR(d(dirichlet_eta(2)), 0.8224670334241132, 2e-16);
  EXPECT_EQ(d(dirichlet_eta(0)), 0.5);
  EXPECT_EQ(dirichlet_eta(64), 1);
  EXPECT_EQ(dirichlet_eta(-20000), 0) << "no inf * 0 far below zero";
}

TEST(ZetaInverse, RoundTripsThroughRiemann) {
  for (long double s = -1.0L; s <= 10.0L; s += 0.0625L) {
    if (s == 1) continue;
    const double y = d(riemann_zeta(s));
    if (std::fabs(y) < 0x1p-53) continue;  // returned as -2
    const long double back = riemann_zeta_inv(y);
    // The slope of zeta bounds how well s is determined by a double y.
    EXPECT_NEAR(d(back), d(s), 1e-12 * std::max(1.0, std::fabs(d(s)))) << d(s);
  }
}

TEST(ZetaInverse, MatchesReference) {
  test::expect_reference(
      "rzeta_inv", [](const Args &a) { return riemann_zeta_inv(a[0]); }, 8, 1e-17L);
  test::expect_reference(
      "hzeta_inv", [](const Args &a) { return hurwitz_zeta_inv(a[0], a[1]); }, 64, 1e-14L);
}

TEST(ZetaInverse, EdgeValues) {
  EXPECT_EQ(riemann_zeta_inv(-0.5L), 0);
  EXPECT_EQ(riemann_zeta_inv(0), -2);
  EXPECT_EQ(d(riemann_zeta_inv(1)), 64.2);
  EXPECT_EQ(riemann_zeta_inv(1e30L), 1);
  EXPECT_EQ(riemann_zeta_inv(kInf), 1);
  EXPECT_EQ(riemann_zeta_inv(kNaN), 1);
  errno = 0;
  EXPECT_TRUE(std::isnan(riemann_zeta_inv(0.5L)));
  EXPECT_EQ(errno, EINVAL);
  errno = EINVAL;
  riemann_zeta_inv(2.5L);
  EXPECT_EQ(errno, 0);

  for (long double y : {-0.3L, 1.5L, 3.0L, 1e6L})
    EXPECT_EQ(hurwitz_zeta_inv(y, 1), riemann_zeta_inv(y));
  EXPECT_EQ(d(hurwitz_zeta_inv(0.7L, 1)), 64.2);
  EXPECT_TRUE(std::isnan(hurwitz_zeta_inv(2, 0.5L)));
  EXPECT_EQ(hurwitz_zeta_inv(kInf, 2), kInf);
  EXPECT_EQ(hurwitz_zeta_inv(1e30L, 2), 1);
  EXPECT_NEAR(d(hurwitz_zeta_inv(d(hurwitz_zeta(3, 2)), 2)), 3.0, 1e-14);
  // Tiny positive targets end in the wide brackets and still come back finite and large.
  for (long double y : {1e-30L, 1e-300L}) {
    const long double s = hurwitz_zeta_inv(y, 2);
    EXPECT_TRUE(std::isfinite(s) && s > 16) << d(y);
    EXPECT_NEAR(d(hurwitz_zeta(s, 2) / y), 1.0, 1e-6) << d(y);
  }
}

}  // namespace
}  // namespace kx::math
