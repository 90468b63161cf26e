// Cylindrical and spherical Bessel functions of integer order, and digamma.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "bessel.h"
#include "bessel_spherical.h"
#include "digamma.h"
#include "math_constants.h"
#include "reference_sweep.h"

namespace kx::math {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
using Args = std::vector<long double>;

double d(long double v) { return static_cast<double>(v); }
int order(const Args &a) { return static_cast<int>(a[0]); }

TEST(Digamma, MatchesReference) {
  // Reflection below zero loses what tan(pi f) loses near the poles. Next to the positive root
  // (points within an ULP of it in the data) the result keeps its relative accuracy.
  test::expect_reference_by_case(
      "digamma", [](const Args &a) { return digamma(a[0]); },
      [](const Args &a) { return a[0] < 0 ? 64.0 : 2.0; });
}

TEST(Digamma, EdgeValuesAndErrno) {
  EXPECT_NEAR(d(digamma(1)), -0.5772156649015329, 1e-16);
  EXPECT_NEAR(d(digamma(0.5L)), -1.9635100260214235, 3e-16);
  EXPECT_NEAR(d(digamma(-0.5L)), 0.03648997397857652, 1e-17);
  errno = 0;
  EXPECT_EQ(digamma(0), 0);
  EXPECT_EQ(errno, 0);
  EXPECT_TRUE(std::isnan(digamma(-2)));
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_EQ(digamma(kInf), kInf);
  EXPECT_EQ(errno, EINVAL);
  errno = 0;
  EXPECT_TRUE(std::isnan(digamma(-kInf)));
  EXPECT_EQ(errno, EINVAL);
  EXPECT_TRUE(std::isnan(digamma(std::numeric_limits<long double>::quiet_NaN())));
}

// Every method sums to the extended precision, so the double results are within an ULP or two
// over the whole range: far out (1e5 to 1e300, where J and Y once overflowed), just past the
// switches at x = 2, 24 and n^2/8, and through the middle range. Next to the zeros of J_n and
// Y_n for n >= 2 the error is an extended-precision fraction of the envelope, hence the floor.
TEST(CylindricalBessel, MatchReferenceOverTheWholeRange) {
  test::expect_reference(
      "bessel_jn", [](const Args &a) { return bessel_jn(order(a), a[1]); }, 2, 1e-20L);
  test::expect_reference(
      "bessel_yn", [](const Args &a) { return bessel_yn(order(a), a[1]); }, 2, 1e-20L);
  test::expect_reference(
      "bessel_in", [](const Args &a) { return bessel_in(order(a), a[1]); }, 1);
  test::expect_reference(
      "bessel_kn", [](const Args &a) { return bessel_kn(order(a), a[1]); }, 1);
}

// J0, J1, Y0 and Y1 next to their zeros keep their relative accuracy: the data holds each of the
// first zeros rounded to double, its neighbours one ULP away and points 1e-9 and 1e-4 away.
TEST(CylindricalBessel, RelativeAccuracyNextToTheFirstZeros) {
  test::expect_reference(
      "bessel_jy_zeros",
      [](const Args &a) {
        return a[0] == 0 ? bessel_jn(order({a[1]}), a[2]) : bessel_yn(order({a[1]}), a[2]);
      },
      2);
}

// J, Y and K of orders 0 to 20 at the ends of the tabulated Taylor expansions (1.75, 24.75) and
// halfway between their centres, where each series runs longest (for K, whose polynomials are
// tabulated per centre and give way to the series about 0 at 1.75, between every two centres).
TEST(CylindricalBessel, TaylorExpansionsToTheirSeams) {
  test::expect_reference(
      "bessel_taylor_seams",
      [](const Args &a) {
        const int n = order({a[1]});
        return a[0] == 0 ? bessel_jn(n, a[2]) : a[0] == 1 ? bessel_yn(n, a[2]) : bessel_kn(n, a[2]);
      },
      1);
}

// Orders 2 to 100 next to zeros 1, 3 and 8 of J and Y, where the values are 1e-5 to 1e-2 of the
// amplitude: the starting values (Hankel's expansion from x = 24, the tabulated Taylor
// expansions below) and the recurrence are carried in pairs of extended numbers there and keep
// the relative accuracy. A single 2/x for every step of the recurrence cost up to 460 ULPs
// here, the extended arithmetic alone up to 130.
TEST(CylindricalBessel, RelativeAccuracyNextToZerosOfHigherOrders) {
  test::expect_reference_by_case(
      "bessel_jy_zeros_high_orders",
      [](const Args &a) {
        return a[0] == 0 ? bessel_jn(order({a[1]}), a[2]) : bessel_yn(order({a[1]}), a[2]);
      },
      [](const Args &) { return 4; });
}

// Orders 1e4 and 1e5 on both sides of the turning point x = n, across the change from the
// continued fractions to Debye's expansions, and far beyond it. The phase of Debye's expansions
// far past the turning point (near 1e6 at x = 10 n) costs a few dozen ULPs of values that are
// small against the amplitude; elsewhere the error stays within 16 (coefficients 2(n + k)/x
// summed up or taken as k times one rounded 2/x once cost up to 300 ULPs below the turning
// point).
TEST(CylindricalBessel, LargeOrdersNearAndAwayFromTheTurningPoint) {
  test::expect_reference(
      "bessel_large_orders",
      [](const Args &a) {
        return a[0] == 0 ? bessel_jn(order({a[1]}), a[2]) : bessel_yn(order({a[1]}), a[2]);
      },
      64);
}

// Up to the largest int order, near the turning point and far from it, J and Y are never NaN
// (Y may overflow to -inf, J underflow to 0, as the true values do) and satisfy the Wronskian
// J_(n+1) Y_n - J_n Y_(n+1) = 2/(pi x) wherever both are inside the range.
TEST(CylindricalBessel, LargeOrdersStayFiniteAndKeepTheWronskian) {
  const double orders[] = {1000, 99999, 4194305, 1e8, 2147483646.0};
  for (double n : orders) {
    const double c = std::cbrt(n);
    std::vector<double> xs;
    for (int k = -40; k <= 40; ++k) {
      xs.push_back(n + k * c * (k % 2 == 0 ? 0.5 : 7.0));
      xs.push_back(n * std::pow(1.25, k));
    }
    xs.push_back(n - 1);
    xs.push_back(n + 1);
    for (double x : xs) {
      if (!(x > 0)) continue;
      const int m = static_cast<int>(n);
      const long double j0 = bessel_jn(m, x), j1 = bessel_jn(m + 1, x);
      const long double y0 = bessel_yn(m, x), y1 = bessel_yn(m + 1, x);
      ASSERT_TRUE(std::isfinite(j0) && std::isfinite(j1)) << "n " << n << " x " << x;
      ASSERT_FALSE(std::isnan(y0) || std::isnan(y1) || (y0 > 0 && std::isinf(y0)))
          << "n " << n << " x " << x;
      if (std::fabs(y1) < 1e300L && std::fabs(j0) > 1e-300L) {
        const long double w = (j1 * y0 - j0 * y1) * (pi_l * x / 2);
        EXPECT_NEAR(d(w), 1, 1e-8) << "n " << n << " x " << x;
      }
    }
  }
}

TEST(CylindricalBessel, PublishedValues) {
  struct Case {
    const char *what;
    long double got;
    double want;
  } const cases[] = {
      {"J0(1)", bessel_jn(0, 1), 0.7651976865579666},
      {"J1(1)", bessel_jn(1, 1), 0.44005058574493355},
      {"J0(20)", bessel_jn(0, 20), 0.16702466434058},
      {"Y0(1)", bessel_yn(0, 1), 0.08825696421567697},
      {"Y1(1)", bessel_yn(1, 1), -0.7812128213002887},
      {"Y2(0.5)", bessel_yn(2, 0.5L), -5.441370837174266},
      {"Y0(20)", bessel_yn(0, 20), 0.06264059680938},
      {"I0(1)", bessel_in(0, 1), 1.2660658777520082},
      {"I3(2)", bessel_in(3, 2), 0.21273995923985267},
      {"I0(20)", bessel_in(0, 20), 43558282.55955},
      {"K0(1)", bessel_kn(0, 1), 0.42102443824070834},
      {"K0(5)", bessel_kn(0, 5), 0.0036910983340425942},
      {"K3(4)", bessel_kn(3, 4), 0.029884924416755664},
      {"K1(20)", bessel_kn(1, 20), 5.88305796955703e-10},
  };
  for (const Case &c : cases) EXPECT_NEAR(d(c.got) / c.want, 1.0, 1e-12) << c.what;
}

TEST(CylindricalBessel, EdgesAndSymmetries) {
  EXPECT_EQ(bessel_jn(0, 0), 1);
  EXPECT_EQ(bessel_jn(3, 0), 0);
  EXPECT_EQ(bessel_in(0, 0), 1);
  EXPECT_EQ(bessel_in(2, 0), 0);
  for (long double x : {0.0L, -1.0L, 1e-310L, -kInf}) {
    EXPECT_EQ(bessel_yn(0, x), -kInf);
    EXPECT_EQ(bessel_yn(2, x), -kInf);
    EXPECT_EQ(bessel_yn(-1, x), kInf);
    EXPECT_EQ(bessel_yn(-2, x), -kInf);
    EXPECT_EQ(bessel_kn(1, x), kInf);
  }
  for (long double x : {0.3L, 2.0L, 7.5L, 15.0L, 40.0L}) {
    EXPECT_EQ(bessel_jn(-1, x), -bessel_jn(1, x));
    EXPECT_EQ(bessel_jn(2, -x), bessel_jn(2, x));
    EXPECT_EQ(bessel_jn(3, -x), -bessel_jn(3, x));
    EXPECT_EQ(bessel_jn(-3, -x), bessel_jn(3, x));
    EXPECT_EQ(bessel_in(-3, x), bessel_in(3, x));
    EXPECT_EQ(bessel_in(3, -x), -bessel_in(3, x));
    EXPECT_EQ(bessel_yn(-3, x), -bessel_yn(3, x));
    EXPECT_EQ(bessel_kn(-4, x), bessel_kn(4, x));
  }
}

// At each switch the two methods must meet; measured against the function's scale.
TEST(CylindricalBessel, ContinuousAcrossMethodSwitches) {
  struct Switch {
    const char *what;
    long double (*f)(int, long double);
    int n;
    long double x;
  } const cases[] = {
      {"J0 Hankel", bessel_jn, 0, 8.5L + std::sqrt(13.69L)},
      {"J2 Hankel", bessel_jn, 2, 8.5L + std::sqrt(14.69L)},
      {"Y1 Hankel", bessel_yn, 1, 8.5L + std::sqrt(13.69L + 0.25L)},
      {"I0 Hankel", bessel_in, 0, 14},
      {"I3 Hankel", bessel_in, 3, 9 + std::sqrt(26.8L)},
      {"K0 Hankel", bessel_kn, 0, 15.5L},
      {"K4 Hankel", bessel_kn, 4, 10.5L + std::sqrt(0.185L * 16 + 25)},
      {"K0 series/recurrence", bessel_kn, 0, 1.5L},
      {"K6 series/recurrence", bessel_kn, 6, 4.5L},
  };
  for (const Switch &s : cases) {
    const long double lo = s.f(s.n, s.x * (1 - 1e-15L)), hi = s.f(s.n, s.x * (1 + 1e-15L));
    EXPECT_NEAR(d(lo / hi), 1.0, 1e-11) << s.what;
  }
}

TEST(CylindricalBessel, HugeOrdersAndOddArgumentsEndQuickly) {
  // Whatever comes back, these must return (the loops are bounded) and never crash.
  for (int n : {INT_MIN, INT_MAX, 1000000}) {
    for (long double x :
         {0.5L, 30.0L, 1e6L, 1e300L, kInf, -kInf, std::numeric_limits<long double>::quiet_NaN()}) {
      (void)bessel_jn(n, x);
      (void)bessel_yn(n, x);
      (void)bessel_in(n, x);
      (void)bessel_kn(n, x);
    }
  }
  EXPECT_EQ(bessel_in(0, 20000), kInf) << "overflows to +inf, not inf - inf";
  // Far past the double range either way: the limits, not NaN.
  EXPECT_EQ(bessel_jn(INT_MAX, 1e6L), 0);
  EXPECT_EQ(bessel_yn(INT_MAX, 1e6L), -kInf);
  EXPECT_EQ(bessel_kn(INT_MAX, 30), kInf);
  EXPECT_EQ(bessel_kn(INT_MAX, 1e13L), 0);
  EXPECT_TRUE(std::isnan(bessel_jn(0, std::numeric_limits<long double>::quiet_NaN())));
}

// Closed forms where they are sound; below x = n + 1 the ascending series (j: while its
// alternation costs at most a factor e) or Miller's downward recurrence, which keep a few ULPs
// where the upward recurrence from the closed forms loses everything.
TEST(SphericalBessel, MatchesReference) {
  auto j = [](const Args &a) { return sph_bessel_j(order(a), a[1]); };
  auto y = [](const Args &a) { return sph_bessel_y(order(a), a[1]); };
  auto i = [](const Args &a) { return sph_bessel_i(order(a), a[1]); };
  auto k = [](const Args &a) { return sph_bessel_k(order(a), a[1]); };
  test::expect_reference("sph_bessel_jn", j, 16, 1e-17L);
  test::expect_reference("sph_bessel_yn", y, 16, 1e-17L);
  test::expect_reference("sph_bessel_in", i, 64);
  test::expect_reference("sph_bessel_kn", k, 4);
}

// Where the ascending series, the downward recurrence and the closed forms or upward
// recurrence hand over, neighbouring arguments must agree.
TEST(SphericalBessel, ContinuousAcrossMethodSwitches) {
  struct Switch {
    const char *what;
    long double (*f)(int, long double);
    int n;
    long double x;
  } const cases[] = {
      {"j3 series/closed", sph_bessel_j, 3, 3.0L},  // x^2 = 2n + 3
      {"j3 closed", sph_bessel_j, 3, 4.0L},         // x = n + 1
      {"j12 series/downward", sph_bessel_j, 12, std::sqrt(27.0L)},
      {"j12 downward/upward", sph_bessel_j, 12, 13.0L},
      {"i2 series/closed", sph_bessel_i, 2, 3.0L},
      {"i30 series", sph_bessel_i, 30, 31.0L},
      {"y-13 via j12", sph_bessel_y, -13, 13.0L},
  };
  for (const Switch &s : cases) {
    const long double lo = s.f(s.n, s.x * (1 - 1e-15L)), hi = s.f(s.n, s.x * (1 + 1e-15L));
    EXPECT_NEAR(d(lo / hi), 1.0, 1e-13) << s.what;
  }
}

TEST(SphericalBessel, AtZero) {
  struct Case {
    long double (*f)(int, long double);
    const char *name;
    int n;
    long double want;  // NaN means NaN with EINVAL
  } const nan_case = {nullptr, "", 0, 0};
  (void)nan_case;
  constexpr long double N = std::numeric_limits<long double>::quiet_NaN();
  const Case cases[] = {
      {sph_bessel_j, "j", 0, 1},      {sph_bessel_j, "j", 3, 0},  {sph_bessel_j, "j", -2, -kInf},
      {sph_bessel_j, "j", -3, N},     {sph_bessel_i, "i", 0, 1},  {sph_bessel_i, "i", 2, 0},
      {sph_bessel_i, "i", -2, -kInf}, {sph_bessel_i, "i", -1, N}, {sph_bessel_y, "y", 0, N},
      {sph_bessel_y, "y", 1, -kInf},  {sph_bessel_y, "y", 2, N},  {sph_bessel_y, "y", -2, N},
      {sph_bessel_y, "y", -1, 0},     {sph_bessel_k, "k", 0, N},  {sph_bessel_k, "k", 1, kInf},
      {sph_bessel_k, "k", -2, kInf},  {sph_bessel_k, "k", -1, N},
  };
  for (const Case &c : cases) {
    errno = 0;
    const long double got = c.f(c.n, 0);
    if (std::isnan(c.want)) {
      EXPECT_TRUE(std::isnan(got)) << c.name << c.n;
      EXPECT_EQ(errno, EINVAL) << c.name << c.n;
    } else {
      EXPECT_EQ(got, c.want) << c.name << c.n;
      EXPECT_EQ(errno, 0) << c.name << c.n;
    }
  }
}

TEST(SphericalBessel, OverflowAndReflections) {
  EXPECT_EQ(sph_bessel_i(2, 20000), 0);
  EXPECT_EQ(sph_bessel_i(3, 20000), 0);
  EXPECT_EQ(sph_bessel_i(0, 20000), kInf);
  for (long double x : {0.5L, 3.0L, 17.0L}) {
    EXPECT_EQ(sph_bessel_k(-2, x), sph_bessel_k(1, x));
    EXPECT_EQ(sph_bessel_k(-6, x), sph_bessel_k(5, x));
    EXPECT_NEAR(d(sph_bessel_k(0, x)), d(std::exp(-x) / x), 1e-17);
  }
  // Huge orders end (bounded recurrences).
  for (int n : {INT_MIN, INT_MAX}) {
    (void)sph_bessel_j(n, 0.5L);
    (void)sph_bessel_i(n, 0.5L);
    (void)sph_bessel_k(n, 0.5L);
  }
}

}  // namespace
}  // namespace kx::math
