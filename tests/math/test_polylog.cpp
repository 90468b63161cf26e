// The dilogarithm and the polylogarithm of integer order.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "polylog.h"
#include "reference_sweep.h"
#include "published_values.h"

namespace kx::math {
namespace {

constexpr double kPi2 = std::numbers::pi * std::numbers::pi;

TEST(Polylog, PublishedValues) {
  struct Case {
    const char *what;
    long double got;
    double want;
  } const cases[] = {
      {"Li2(0.5)", polylog_core(2, 0.5L), 0.5822405264650125},
      {"Li2(-1)", polylog_core(2, -1), -kPi2 / 12},
      {"Li2(1)", polylog_core(2, 1), kPi2 / 6},
      {"Li3(0.9): identity branch", polylog_core(3, 0.9L), 1.0496589501864},
      {"Li1(0.5)", polylog_core(1, 0.5L), std::numbers::ln2},
      {"Li0(0.5)", polylog_core(0, 0.5L), 1},
      {"Li-1(0.5)", polylog_core(-1, 0.5L), 2},
  };
  for (const auto &c : cases) EXPECT_LT(rel_err(c.got, c.want), 1e-13) << c.what;
  EXPECT_EQ(polylog_core(2, 2), 0);
  EXPECT_EQ(polylog_core(-2, 0.3L), 0);
  EXPECT_EQ(polylog_core(1, 1), HUGE_VALL);
  EXPECT_EQ(polylog_core(1, 1 + 0x1p-53L), HUGE_VALL);
}

TEST(Polylog, SpenceIsTheDilogarithmOfOneMinusX) {
  EXPECT_EQ(static_cast<double>(spence(0)), kPi2 / 6);
  EXPECT_EQ(spence(-3), spence(0));
  EXPECT_EQ(spence(1), 0);
  // Each of spence's ranges: x < 0.5, [0.5, 1.5], (1.5, 2], > 2.
  for (long double x : {0.2L, 0.9L, 1.7L, 5.0L}) {
    EXPECT_LT(std::fabs(spence(x) - polylog_core(2, 1 - x)), 1e-15L) << static_cast<double>(x);
  }
}

TEST(Polylog, ContinuousAcrossBranches) {
  struct Switch {
    int n;
    long double at;
  } const switches[] = {
      {3, 0.8L},    // series / three-term identity
      {4, 0.875L},  // log expansion / rational form
      {4, 0.75L},   // power series / log expansion
      {5, 0.75L},   // power series / log expansion
      {2, 0.75L},   // power series / log expansion
      {2, -1.0L},   // spence / inversion
      {3, -1.0L},   // power series / inversion
      {6, -1.0L},   // power series / inversion
  };
  for (const auto &s : switches) {
    const long double lo = polylog_core(s.n, std::nextafter(s.at, -2.0L));
    const long double hi = polylog_core(s.n, std::nextafter(s.at, 2.0L));
    const long double mid = polylog_core(s.n, s.at);
    EXPECT_LT(std::fabs(lo / mid - 1), 1e-12L) << s.n << " at " << static_cast<double>(s.at);
    EXPECT_LT(std::fabs(hi / mid - 1), 1e-12L) << s.n << " at " << static_cast<double>(s.at);
  }
}

TEST(Polylog, ExtremeOrdersAndArgumentsReturn) {
  // Every branch with orders near the int limits and non-finite arguments: bounded, no crash.
  for (int n : {INT_MIN, -2, 2, 3, 4, 1099, 1100, 5000, INT_MAX}) {
    for (long double x : {-1e300L, -50.0L, -1.0L, -0.5L, 0.5L, 0.8L, 0.9L, 0.999L, 1.0L}) {
      const long double v = polylog_core(n, x);
      if (n < -1 && x != 1) {
        EXPECT_EQ(v, 0);
      } else if (n >= 1100 && x != 1 && x != -1) {
        EXPECT_EQ(static_cast<double>(v), static_cast<double>(x)) << n;
      }
    }
  }
  // Li_n(x) tends to x as n grows: just below the switch the inversion formula agrees.
  EXPECT_LT(rel_err(polylog_core(1099, -50), -50), 1e-15);
  EXPECT_LT(rel_err(polylog_core(60, -50), -50 + 2500 / std::ldexp(1.0, 60)), 1e-15);
  EXPECT_TRUE(std::isnan(polylog_core(3, NAN)));
  EXPECT_TRUE(std::isnan(spence(NAN)));
}

// Against mpmath. Every branch is within 1.5 ULP except the dilogarithm of negative x, which
// goes through spence's rational form; near w = -1/2 that form is good only to about 1e-15.
TEST(Polylog, AgreesWithReferenceData) {
  using A = std::vector<long double>;
  test::expect_reference_by_case(
      "polylog", [](const A &a) { return polylog_core(static_cast<int>(a[0]), a[1]); },
      [](const A &a) { return a[0] == 2 && a[1] < 0 ? 10.0 : 1.5; });
}

}  // namespace
}  // namespace kx::math
