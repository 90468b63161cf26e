// The quick argument reduction must agree with the run-time's exact one to within rounding,
// above all next to multiples of pi/2, where the remainder is smallest.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "reference_data.h"
#include "trig_reduce.h"

namespace kx::math {
namespace {

// Distance in units of the last place of an extended value.
long double ulps(long double got, long double want) {
  if (got == want) return 0;
  const long double step = std::nextafter(std::fabs(want), INFINITY) - std::fabs(want);
  return std::fabs(got - want) / step;
}

// Distance in units of the last place of the double nearest want, of got rounded to double.
double double_ulps(long double got, long double want) {
  const double w = static_cast<double>(want);
  const long double step = std::nextafter(std::fabs(w), INFINITY) - std::fabs(w);
  return static_cast<double>(std::fabs(static_cast<double>(got) - want) / step);
}

void check(long double x) {
  SCOPED_TRACE(static_cast<double>(x));
  EXPECT_LE(ulps(sin_fast(x), sinl(x)), 4.0L);
  EXPECT_LE(ulps(tan_fast(x), tanl(x)), 4.0L);
  const SinCos sc = sin_cos_fast(x);
  EXPECT_LE(ulps(sc.sin, sinl(x)), 4.0L);
  EXPECT_LE(ulps(sc.cos, cosl(x)), 4.0L);
  if (x != 0) {
    EXPECT_LE(ulps(sin_over_x(x), sinl(x) / x), 4.0L);
    // Meant for rounding to double: within a hundredth of an ULP of correct rounding.
    EXPECT_LE(double_ulps(sin_over_x_double(x), sinl(x) / x), 0.51);
  }
}

TEST(TrigReduce, NextToMultiplesOfHalfPi) {
  const long double half_pi = 1.5707963267948966192313216916397514L;
  for (long double k : {1.0L, 2.0L, 3.0L, 7.0L, 100.0L, 12345.0L, 600000.0L, 1000000.0L}) {
    const double x = static_cast<double>(k * half_pi);  // the double next to k*pi/2
    for (int step = -3; step <= 3; ++step) {
      double y = x;
      for (int i = 0; i < std::abs(step); ++i) y = std::nextafter(y, step < 0 ? 0.0 : INFINITY);
      check(y);
      check(-static_cast<long double>(y));
    }
  }
}

TEST(TrigReduce, RandomArgumentsAndEveryRange) {
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> exponent(-3, 21);
  for (int i = 0; i < 20000; ++i) check(std::pow(2.0, exponent(gen)) * (i % 2 ? 1 : -1));
  for (long double x : {0.0L, 1e-30L, 0.78L, 0.79L, 1572863.9L, 1572864.0L, 1e10L, 1e300L})
    check(x);
  EXPECT_TRUE(std::isnan(sin_fast(NAN)));
  EXPECT_TRUE(std::isnan(sin_fast(INFINITY)));
  EXPECT_EQ(sin_over_x(0), 1);
  EXPECT_EQ(sin_over_x(-INFINITY), 0);
  EXPECT_TRUE(std::isnan(sin_over_x(NAN)));
  EXPECT_EQ(sin_over_x_double(0), 1);
  EXPECT_EQ(sin_over_x_double(-0.0L), 1);
  EXPECT_EQ(sin_over_x_double(INFINITY), 0);
  EXPECT_EQ(sin_over_x_double(-INFINITY), 0);
  EXPECT_TRUE(std::isnan(sin_over_x_double(NAN)));
}

// Before its rounding to double, the double kernel's result is good to about 2^-62 relative
// (against mpmath). The points include the doubles nearest to multiples of pi, where the
// remainder is smallest and only the hand-over to the extended path keeps that accuracy.
TEST(TrigReduce, SinOverXDoubleBeforeRounding) {
  for (const test::ReferenceCase &c : test::load_reference("sinc_kernel")) {
    const long double got = sin_over_x_double(static_cast<double>(c.args[0]));
    EXPECT_LE(std::fabs(got - c.expected), 0x1p-60L * std::fabs(c.expected))
        << "sinc_kernel.txt line " << c.line;
  }
}

// The double kernel takes only doubles; any other extended argument keeps the extended path and
// its accuracy, in the kernel's range and at its ends.
TEST(TrigReduce, SinOverXDoubleLeavesOtherArgumentsToTheExtendedPath) {
  const long double third = 1.0L / 3;
  for (long double x : {0.79L, 0.78L + third * 0x1p-60L, 1 + third, 3.3L, 100 + third, 12345.678L,
                        1572863.9L, 1e6L + third, 0x1.8p20L - third}) {
    ASSERT_NE(static_cast<long double>(static_cast<double>(x)), x);
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_LE(ulps(sin_over_x_double(x), sinl(x) / x), 4.0L);
    EXPECT_LE(ulps(sin_over_x_double(-x), sinl(x) / x), 4.0L);
  }
}

}  // namespace
}  // namespace kx::math
