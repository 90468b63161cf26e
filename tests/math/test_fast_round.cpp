// The control-word-free rounding must give what floor and trunc give, at halves, next to the
// limit where the shift stops being exact, and for values that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "fast_round.h"

namespace kx::math {
namespace {

// Checks floor_fast, trunc_fast and is_integer_fast against std::floor and std::trunc in extended
// precision. A table of chosen values runs first, then random magnitudes, and both go through
// expect_same, which makes the comparisons for one value. NaN has its own branch there, because
// NaN compares unequal even to itself and EXPECT_EQ could not accept it.
void expect_same(long double v) {
  // The trace is narrowed to double, so 1e4000L shows as infinity and the entry just under 0.5
  // shows as 0.5.
  SCOPED_TRACE(static_cast<double>(v));
  const long double f = floor_fast(v), t = trunc_fast(v);
  if (std::isnan(v)) {
    EXPECT_TRUE(std::isnan(f));
    EXPECT_TRUE(std::isnan(t));
    EXPECT_FALSE(is_integer_fast(v));
    return;
  }
  EXPECT_EQ(f, std::floor(v));
  EXPECT_EQ(std::fabs(t), std::fabs(std::trunc(v)));  // the sign of a zero result is not used
  // An infinity equals its own floor, so it has to count as an integer.
  EXPECT_EQ(is_integer_fast(v), std::floor(v) == v);
}

TEST(FastRound, AgreesWithTheRunTime) {
  // lim - 0.5L is still exact: it needs 63 of the 64 significand bits.
  const long double lim = 0x1p62L;
  const long double table[] = {0.0L,
                               -0.0L,
                               0.5L,
                               -0.5L,
                               1.5L,
                               -1.5L,
                               2.5L,
                               -2.5L,
                               0.49999999999999999995L,
                               -0.49999999999999999995L,
                               1,
                               -1,
                               7,
                               -7,
                               1e-300L,
                               -1e-300L,
                               1e18L + 0.5L,
                               -1e18L - 0.5L,
                               lim - 0.5L,
                               -(lim - 0.5L),
                               lim,
                               -lim,
                               lim + 1,
                               0x1p63L,
                               -0x1p63L,
                               1e4000L,
                               std::numeric_limits<long double>::denorm_min(),
                               std::numeric_limits<long double>::infinity(),
                               -std::numeric_limits<long double>::infinity(),
                               std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : table) expect_same(v);
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> spread(-40, 40);
  for (int i = 0; i < 20000; ++i) {
    const long double v = std::exp2(static_cast<long double>(spread(gen))) * (i % 2 ? -1 : 1);
    expect_same(v);
    // Gives an exact half of similar size: -3.2 has floor -4 and becomes -3.5. Sizes stay near
    // 2^40, so the half is not rounded away.
    expect_same(std::floor(v) + 0.5L);
  }
}

}  // namespace
}  // namespace kx::math
