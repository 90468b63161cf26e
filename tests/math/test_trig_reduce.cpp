// The quick argument reduction must agree with the run-time's exact one to within rounding,
// above all next to multiples of pi/2, where the remainder is smallest.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "reference_data.h"
#include "sinc.h"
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
    // Meant for rounding to double: within a hundredth of an ULP of correct rounding (doubles
    // take the double kernel, other arguments the extended path).
    EXPECT_LE(double_ulps(sinc(x), sinl(x) / x), 0.51);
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

// The double kernel takes only doubles; sinc hands any other extended argument to the extended
// path, which keeps its accuracy, in the kernel's range and at its ends.
TEST(TrigReduce, SincLeavesOtherArgumentsToTheExtendedPath) {
  const long double third = 1.0L / 3;
  for (long double x : {0.79L, 0.78L + third * 0x1p-60L, 1 + third, 3.3L, 100 + third, 12345.678L,
                        1572863.9L, 1e6L + third, 0x1.8p20L - third}) {
    ASSERT_NE(static_cast<long double>(static_cast<double>(x)), x);
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_LE(ulps(sinc(x), sinl(x) / x), 4.0L);
    EXPECT_LE(ulps(sinc(-x), sinl(x) / x), 4.0L);
  }
}

// sin and cos as pairs of extended numbers (the starting values of the Bessel recurrences next
// to their zeros) against mpmath at 80 digits, split into the nearest extended value and the
// nearest extended value of the rest: the pair must agree to 2^-67 of its size, below
// one extended rounding. Includes 355, next to a multiple of pi.
TEST(TrigReduce, SineAndCosineAsPairs) {
  struct Case {
    double x;
    long double sin_hi, sin_lo, cos_hi, cos_lo;
  };
  const Case cases[] = {
      {0.8, 0xb7a4a615fff66816p-64L, -0x8d4d1488eba9582bp-130L, 0xb25b5ef38cc32824p-64L,
       -0xe28119bc5ae47176p-129L},
      {-1.0, -0xd76aa47848677021p-64L, 0xe4585bd8ebc30f36p-130L, 0x8a51407da8345c92p-64L,
       -0xf6e649a25e390b59p-130L},
      {2.5, 0x9935786e7e558405p-64L, 0xf632fa7a69d5c961p-129L, -0xcd17bf7c2c5be958p-64L,
       -0xf9f542fd2e528efep-129L},
      {24.0, -0xe7d3fbc8c8a07480p-64L, -0xb3d0374d5136af48p-130L, 0xd92dfda85304cf07p-65L,
       0xeb70407a7f73ba8bp-131L},
      {41.413024100827116, -0x8aa536e542f52b0ep-64L, -0xeafd7da2e69b9b6ap-129L,
       -0xd734a3f0866f5c9cp-64L, -0xf70c9369c13be34cp-129L},
      {129.3826151082922, -0x8bb80d4f2d25d6ebp-64L, 0xa2896cc3ff7adb01p-131L,
       -0xd6829aabebe810dap-64L, 0xb2dd2d7d9a1e496bp-129L},
      {1000.25, 0xf0b811a1e029890ap-64L, -0xed8a882228478371p-130L, 0xae3eca4518e78f44p-65L,
       0xbc42f3645eed4a37p-132L},
      {-12345.678, 0xb43eac484ba5296ap-64L, 0xd860ad5aa318812fp-129L, 0xb5ca61ddf125be36p-64L,
       0xebc8ddba02648feep-130L},
      {1500000.0, 0x82d0cfcdfc5b6118p-64L, 0x98a76bc842b1abecp-129L, -0xdc0d88180ed5af50p-64L,
       -0x945fd01823403394p-129L},
      {355.0, -0xfcde8183e8ef14edp-79L, -0xde2cb6b5cb816957p-144L, -0xfffffffe0c725f3dp-64L,
       0x8994059a671a82bdp-131L},
      {1354837.75, 0xb504f350fad1e17ap-64L, 0xbee95bf6a70cef12p-135L, 0xb504f316f8eae2e9p-64L,
       0x8f15847eeac8847ep-132L},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    ExtPair s, co;
    ASSERT_TRUE(sin_cos_pair(c.x, s, co));
    EXPECT_LE(std::fabs((s.hi - c.sin_hi) + (s.lo - c.sin_lo)), 0x1p-67L * std::fabs(c.sin_hi));
    EXPECT_LE(std::fabs((co.hi - c.cos_hi) + (co.lo - c.cos_lo)), 0x1p-67L * std::fabs(c.cos_hi));
  }
  ExtPair s, co;
  EXPECT_FALSE(sin_cos_pair(0.5L, s, co));  // below the reduction's range
  EXPECT_FALSE(sin_cos_pair(1e7L, s, co));  // above it
}

}  // namespace
}  // namespace kx::math
