// Exponential and logarithmic integrals and the sinc family.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <numbers>

#include "en_large_order_coeffs.h"
#include "expint.h"
#include "published_values.h"
#include "reference_sweep.h"
#include "sinc.h"

namespace kx::math {
namespace {

constexpr double kMax = 1.7976931348623157e308;

TEST(ExpIntegral, PublishedValues) {
  const Case cases[] = {
      {"Ei(1)", exp_integral_ei(1), 1.8951178163559368},
      {"Ei(-1)", exp_integral_ei(-1), -0.21938393439552029},
      {"E1(1)", exp_integral_en(1, 1), 0.21938393439552029},
      {"E2(1)", exp_integral_en(2, 1), 0.14849550677592205},
      {"E1(0.5)", exp_integral_en(1, 0.5L), 0.5597735947761608},
      {"E0(2)", exp_integral_en(0, 2), std::exp(-2.0) / 2},
      {"E-2(1) = E2(1)", exp_integral_en(-2, 1), 0.14849550677592205},
      {"E3(0)", exp_integral_en(3, 0), 0.5},
      {"E2(-3) = E2(0)", exp_integral_en(2, -3), 1},
      {"li(2)", log_integral(2), 1.0451637801174928},
  };
  for (const Case &c : cases) EXPECT_LT(rel_err(c.got, c.want), 3e-16) << c.what;
  EXPECT_EQ(exp_integral_en(1, 0), kMax);
  EXPECT_EQ(exp_integral_en(0, 0), kMax);
  EXPECT_EQ(exp_integral_en(5, INFINITY), 0);
}

TEST(ExpIntegral, PolesAndOverflowReportEinval) {
  struct Edge {
    const char *what;
    long double (*call)();
    double want;
  };
  const Edge edges[] = {
      {"Ei(0)", [] { return exp_integral_ei(0); }, -kMax},
      {"Ei(1000): finite in extended, not as a double", [] { return exp_integral_ei(1000); }, kMax},
      {"Ei(+inf)", [] { return exp_integral_ei(INFINITY); }, kMax},
      {"li(1)", [] { return log_integral(1); }, -kMax},
      {"li(1 + 2^-53)", [] { return log_integral(1 + 0x1p-53L); }, -kMax},
  };
  for (const Edge &e : edges) {
    errno = 0;
    EXPECT_EQ(static_cast<double>(e.call()), e.want) << e.what;
    EXPECT_EQ(errno, EINVAL) << e.what;
  }
  // Just below the overflow the value is an ordinary one.
  errno = 0;
  EXPECT_TRUE(std::isfinite(static_cast<double>(exp_integral_ei(700))));
  EXPECT_EQ(errno, 0);
}

TEST(ExpIntegral, LogIntegralBelowTheSmallestNormalIsZero) {
  // The bound is the smallest normal double itself, widened.
  for (long double x :
       {0.0L, -1.0L, static_cast<long double>(2.2250738585072014e-308), -HUGE_VALL}) {
    EXPECT_EQ(log_integral(x), 0) << static_cast<double>(x);
  }
  EXPECT_NE(log_integral(2.3e-308L), 0);
}

TEST(ExpIntegral, OrderSwitchAtFiftyIsContinuous) {
  // Orders 49 and below use the continued fraction, 50 and above the uniform expansion.
  EXPECT_NEAR(static_cast<double>(exp_integral_en(49, 10)), 7.804e-07, 1e-10);
  EXPECT_NEAR(static_cast<double>(exp_integral_en(50, 10)), 7.673e-07, 1e-10);
  EXPECT_NEAR(static_cast<double>(exp_integral_en(51, 10)), 7.545e-07, 1e-10);
  for (long double x : {0.01L, 0.5L, 3.0L, 30.0L, 300.0L}) {
    const long double e49 = exp_integral_en(49, x), e50 = exp_integral_en(50, x);
    const long double e51 = exp_integral_en(51, x);
    // Log-convex in the order: the middle value sits at the geometric mean to high accuracy.
    EXPECT_LT(std::fabs(e50 * e50 / (e49 * e51) - 1), 1e-3L) << static_cast<double>(x);
  }
}

TEST(ExpIntegral, ExtremeOrdersStayBounded) {
  // |INT_MIN| is not an int; the order is taken in a wider type.
  const long double a = exp_integral_en(INT_MIN, 2), b = exp_integral_en(INT_MAX, 2);
  EXPECT_TRUE(std::isfinite(a));
  EXPECT_GT(a, 0);
  EXPECT_LT(rel_err(b, std::exp(-2.0) / 2147483649.0), 1e-9);
  EXPECT_EQ(exp_integral_en(INT_MIN, 0), 1 / 2147483647.0L);
  EXPECT_TRUE(std::isnan(exp_integral_en(3, NAN)));
  EXPECT_TRUE(std::isnan(exp_integral_ei(NAN)));
}

TEST(ExpIntegral, LargeOrderPolynomialsFollowTheirRecurrence) {
  // A_{k+1}(l) = (1 - 2kl) A_k(l) + l (l + 1) A_k'(l), checked at a few points with exact
  // integer arithmetic in long double.
  auto eval = [](const double *c, int deg, long double l) {
    long double r = c[0];
    for (int i = 1; i <= deg; ++i) r = r * l + c[i];
    return r;
  };
  auto deriv = [](const double *c, int deg, long double l) {
    long double r = 0;
    for (int i = 0; i < deg; ++i) r = r * l + c[i] * (deg - i);
    return r;
  };
  for (int k = 2; k < en_large_order::kLast; ++k) {
    const double *ak = en_large_order::kPoly[k - 2], *an = en_large_order::kPoly[k - 1];
    for (long double l : {-3.0L, 2.0L, 5.0L}) {
      const long double want =
          (1 - 2 * k * l) * eval(ak, k - 1, l) + l * (l + 1) * deriv(ak, k - 1, l);
      EXPECT_EQ(eval(an, k, l), want) << "A" << k + 1 << " at " << static_cast<double>(l);
    }
  }
  EXPECT_EQ(en_large_order::A12[0], -479001600.0);
}

TEST(SincFamily, LimitsAtZeroAndValues) {
  EXPECT_EQ(sinc(0), 1);
  EXPECT_EQ(sinhc(0), 1);
  EXPECT_EQ(tanc(0), 1);
  EXPECT_EQ(tanhc(0), 1);
  EXPECT_EQ(jinc(0), 0.5L);
  EXPECT_EQ(static_cast<double>(sinc(std::numbers::pi_v<long double> / 2)), 2 / std::numbers::pi);
  EXPECT_LT(rel_err(jinc(1), 0.44005058574493351596), 2e-16);  // J1(1)
  EXPECT_LT(rel_err(tanhc(0.5L), std::tanh(0.5) / 0.5), 2e-16);
}

TEST(SincFamily, InfinitiesAndOverflowTakeTheirLimits) {
  // sinh(x)/x grows without bound: an overflowing sinh is an overflowing quotient, not 1.
  EXPECT_EQ(sinhc(20000), HUGE_VALL);
  EXPECT_EQ(sinhc(-20000), HUGE_VALL);
  EXPECT_EQ(static_cast<double>(sinhc(800)), HUGE_VAL);
  EXPECT_EQ(sinc(INFINITY), 0);
  EXPECT_EQ(tanhc(-INFINITY), 0);
  EXPECT_EQ(jinc(INFINITY), 0);
  EXPECT_TRUE(std::isnan(sinc(NAN)));
}

// Against mpmath. The Cephes rational forms are good to about 1e-16 relative, E_n's series and
// continued fraction to series_epsilon. Ei keeps its relative accuracy up to its zero (0.3725,
// points within an ULP of it in the data); near li's zero (1.4514) only the absolute error stays
// small, hence the floor there.
TEST(ExpIntegral, AgreesWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference(
      "ei", [](const A &a) { return exp_integral_ei(a[0]); }, 2);
  test::expect_reference(
      "en", [](const A &a) { return exp_integral_en(static_cast<int>(a[0]), a[1]); }, 2);
  test::expect_reference(
      "li", [](const A &a) { return log_integral(a[0]); }, 2, 2e-17L);
}

// sinc and sinhc come from polynomial and exponential kernels of their own; the data holds the
// points either side of their switches (0.78 and 1.5 * 2^20 for sinc; 2^-10, 1, 40, 700 for
// sinhc). Doubles take kernels in double arithmetic where they have one, other arguments the
// extended ones, which the same points check here.
TEST(SincFamily, SincAndSinhcAgreeWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference(
      "sinc", [](const A &a) { return sinc(a[0]); }, 1);
  test::expect_reference(
      "sinhc", [](const A &a) { return sinhc(a[0]); }, 1);
  test::expect_reference(
      "sinc", [](const A &a) { return sinc_extended(a[0]); }, 1);
  test::expect_reference(
      "sinhc", [](const A &a) { return sinhc_extended(a[0]); }, 1);
}

// Extended arguments that are not doubles keep sinhc's extended path, in every range of its
// kernel and next to the switches, to within a few extended ULPs of the run-time's sinhl.
TEST(SincFamily, SinhcOfOtherExtendedArguments) {
  const long double third = 1.0L / 3;
  for (long double x :
       {1e-5L + third * 0x1p-80L, 0x1p-10L + third * 0x1p-70L, 0.3L + third * 0x1p-60L,
        1 + third * 0x1p-60L, 5 + third, 39.9L + third, 100 + third, 700 - third * 0x1p-52L,
        700 + third, 5000 + third, 11355 + third}) {
    ASSERT_NE(static_cast<long double>(static_cast<double>(x)), x);
    SCOPED_TRACE(static_cast<double>(x));
    const long double want = sinhl(x) / x;
    const long double step = std::nextafter(want, INFINITY) - want;
    EXPECT_LE(std::fabs(sinhc(x) - want) / step, 4.0L);
    EXPECT_LE(std::fabs(sinhc(-x) - want) / step, 4.0L);
  }
}

// Doubles between 0.78 and 1.5 * 2^20 take a double-precision kernel whose result before the
// last rounding is good to about 2^-62, so every double it returns is within 2^-9 ULP of
// correctly rounded. The points cover every interval of its table in both ends of the range,
// the switches between intervals, the doubles next to multiples of pi/2 and the points either
// side of where it hands over to the extended path.
TEST(SincFamily, DoubleKernelRoundsNearlyCorrectly) {
  using A = std::vector<long double>;
  test::expect_reference(
      "sinc_kernel", [](const A &a) { return sinc(a[0]); }, 0.505);
}

// jinc is J1(x)/x: its accuracy is that of the J core, good to an extended-precision absolute
// error of the envelope (finite at every x, 1.6e5 and 1.6e12 included).
TEST(SincFamily, JincAgreesWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference(
      "jinc", [](const A &a) { return jinc(a[0]); }, 2, 1e-19L);
}

}  // namespace
}  // namespace kx::math
