// The seeded MT19937 generators and the draws built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "random_mt.h"

namespace kx::math {
namespace {

// Checks the generator's raw outputs against known values and std::mt19937, then the range, real,
// normal and chi-square draws built on them. Gen opens a seeded handle and closes it when it
// leaves scope. Many tests run two Gens with one seed: one makes the draw under test, the other
// supplies the raw outputs to predict it, so both must consume equally many outputs to stay
// aligned.
struct Gen {
  explicit Gen(uint32_t seed) : g(rand_open(mt19937_kind, seed)) {}
  ~Gen() { rand_close(g); }
  rand_gen_t *g;
};

TEST(MersenneTwister, ReferenceOutputs) {
  {
    Gen s(5489);
    EXPECT_EQ(rand_next(s.g), 3499211612u);
    EXPECT_EQ(rand_next(s.g), 581869302u);
    EXPECT_EQ(rand_next(s.g), 3890346734u);
    // Three outputs are already taken, so this discards numbers 4 to 9999.
    for (int i = 4; i < 10000; ++i) rand_next(s.g);
    EXPECT_EQ(rand_next(s.g), 4123659995u) << "the 10000th output";
  }
  // The temporary Gen lives until the end of the full expression, so its handle is still open
  // during the draw.
  EXPECT_EQ(rand_next(Gen(1).g), 1791095845u);
  EXPECT_EQ(rand_next(Gen(0).g), 2357136044u);
}

TEST(MersenneTwister, EqualsStandardEngine) {
  for (uint32_t seed : {0u, 1u, 2u, 42u, 5489u, 65535u, 123456789u, 0x80000000u, 0xffffffffu}) {
    Gen ours(seed);
    std::mt19937 ref(seed);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(rand_next(ours.g), ref()) << seed << " draw " << i;
  }
}

// Counts draws by comparing with a twin generator of the same seed.
int outputs_used(uint32_t lo, uint32_t hi) {
  Gen a(7), b(7);
  rand_range(a.g, lo, hi);
  const uint32_t next = rand_next(a.g);
  // If the range draw took one output, next is b's second output: the first comparison fails and
  // the second returns 1. More than three outputs used gives -1.
  for (int used = 0; used < 4; ++used) {
    if (rand_next(b.g) == next) return used;
  }
  return -1;
}

TEST(UniformRange, OutputsConsumedAndValues) {
  EXPECT_EQ(outputs_used(0, 65534), 1);
  EXPECT_EQ(outputs_used(7, 7), 1);
  EXPECT_EQ(outputs_used(0, 65535), 2);
  EXPECT_EQ(outputs_used(0, 0xffffffffu), 2);
  // The range wraps through zero: 6 values up to 2^32 - 1 plus 0 to 3 make 10, few enough for one
  // output.
  EXPECT_EQ(outputs_used(4294967290u, 3), 1);

  Gen a(99), b(99);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(rand_range(a.g, 0, 65534), rand_next(b.g) % 65535);
    EXPECT_EQ(rand_range(a.g, 7, 7), 7u);
    // The single-value range above still consumed an output, so b must skip one too.
    rand_next(b.g);
    const uint32_t r1 = rand_next(b.g), r2 = rand_next(b.g);
    // The first output is the low half. The divisor below is the number of values, 2000000 - 1000
    // + 1 = 1999001.
    const uint64_t wide = (uint64_t{r2} << 32) | r1;
    EXPECT_EQ(rand_range(a.g, 1000, 2000000), 1000 + wide % 1999001);
  }
}

TEST(UniformRange, WrapsAroundAndCoversFullSpan) {
  Gen g(3);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const uint32_t v = rand_range(g.g, 4294967290u, 3);
    EXPECT_TRUE(v >= 4294967290u || v <= 3) << v;
    low |= v <= 3;
    high |= v >= 4294967290u;
  }
  EXPECT_TRUE(low && high);
  // lo = hi + 1 spans all 2^32 values: the first draw offset by lo.
  Gen a(11), b(11);
  const uint32_t r1 = rand_next(b.g);
  // The count hi - lo + 1 wraps to 0 here and stands for 2^32. The sum r1 + 5 wraps in 32 bits as
  // well.
  EXPECT_EQ(rand_range(a.g, 5, 4), r1 + 5);
}

TEST(Distributions, RealAndNormalDrawsFollowTheOutputs) {
  Gen a(21), b(21);
  const long double r = rand_next(b.g);
  // Dividing by 2^32 - 1 rather than 2^32 lets the largest output reach the upper bound 3.
  EXPECT_EQ(rand_real(a.g, 2, 3), 2 + r * (1.0L / 4294967295.0L));
  // One standard normal uses exactly two outputs.
  rand_std_normal(a.g);
  rand_next(b.g);
  rand_next(b.g);
  EXPECT_EQ(rand_next(a.g), rand_next(b.g));
}

TEST(Distributions, ChiSquareOfZeroConsumesNothing) {
  Gen a(5), b(5);
  EXPECT_EQ(rand_chi_square(a.g, 0), 0);
  EXPECT_EQ(rand_next(a.g), rand_next(b.g));
}

TEST(Distributions, SameSeedSameDraws) {
  Gen a(2024), b(2024);
  // Mixing the kinds of draw means that a difference in outputs consumed by one would shift the
  // draws after it.
  for (int i = 0; i < 500; ++i) {
    EXPECT_EQ(rand_normal(a.g, 1, 2), rand_normal(b.g, 1, 2));
    EXPECT_EQ(rand_lognormal(a.g, 0, 0.5L), rand_lognormal(b.g, 0, 0.5L));
    EXPECT_EQ(rand_chi_square(a.g, 4), rand_chi_square(b.g, 4));
    EXPECT_EQ(rand_range(a.g, 0, 100000), rand_range(b.g, 0, 100000));
  }
}

// Sample moments within five standard errors: catches a wrong scale, offset or angle.
TEST(Distributions, Moments) {
  Gen g(77);
  constexpr int kN = 200000;
  long double sum = 0, sum2 = 0;
  for (int i = 0; i < kN; ++i) {
    const long double z = rand_normal(g.g, 3, 2);
    sum += z;
    // Deviations are taken from the true mean 3, not the sample mean, so the expected average is
    // exactly the variance 4.
    sum2 += (z - 3) * (z - 3);
  }
  EXPECT_NEAR(static_cast<double>(sum / kN), 3.0, 5 * 2 / std::sqrt(kN));
  // The squared deviation of a normal has variance 2 * 4^2 = 32, so the allowance is 5 * sqrt(32 /
  // 200000), about 0.063.
  EXPECT_NEAR(static_cast<double>(sum2 / kN), 4.0, 5 * 4 * std::sqrt(2.0 / kN));

  long double chi = 0;
  for (int i = 0; i < 20000; ++i) chi += rand_chi_square(g.g, 6);
  EXPECT_NEAR(static_cast<double>(chi / 20000), 6.0, 5 * std::sqrt(12.0 / 20000));

  // Large k takes the gamma route; mean k, variance 2k.
  const uint32_t k = 1u << 24;
  long double m = 0;
  for (int i = 0; i < 2000; ++i) m += rand_chi_square(g.g, k);
  EXPECT_NEAR(static_cast<double>(m / 2000), double(k), 5 * std::sqrt(2.0 * k / 2000));
}

TEST(Handles, ClosedBlocksAreRecognisedAndReused) {
  // Raw handles are used instead of Gen because the test passes g on after closing it.
  rand_gen_t *g = rand_open(mt19937_kind, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(rand_is_open(g));
  rand_close(g);
  EXPECT_FALSE(rand_is_open(g));
  rand_close(g);  // twice: ignored
  rand_close(nullptr);
  EXPECT_FALSE(rand_is_open(nullptr));
  rand_gen_t *h = rand_open(mt19937_kind, 1);
  EXPECT_EQ(h, g) << "the closed block is taken again";
  EXPECT_EQ(rand_next(h), 1791095845u) << "and freshly seeded";
  rand_close(h);
}

}  // namespace
}  // namespace kx::math
