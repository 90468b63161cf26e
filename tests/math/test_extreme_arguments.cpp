// Every integral, polynomial, polylogarithm and window core over the extremes of its arguments:
// each call must come back promptly (no unbounded loop) and leave errno at 0 or at one of the
// maths errors (EINVAL from our cores, EDOM and ERANGE from the run-time).
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "elliptic.h"
#include "expint.h"
#include "magnetization.h"
#include "orthopoly.h"
#include "polygamma.h"
#include "polylog.h"
#include "sici.h"
#include "sigmoid_window.h"
#include "sinc.h"

namespace kx::math {
namespace {

using L = long double;

// The argument grid that the sweeps share, built once on the first call. It is returned by
// reference to a function-local static, so range-for loops over it, nested ones included, stay
// valid. Each entry added costs a two-argument core many calls: 14 values make 14 * 14 = 196
// pairs.
const std::vector<L> &values() {
  static const std::vector<L> v = {
      std::numeric_limits<L>::quiet_NaN(),
      std::numeric_limits<L>::infinity(),
      -std::numeric_limits<L>::infinity(),
      0.0L,
      -0.0L,
      4.9406564584124654e-324L,
      1.7976931348623157e308L,
      -1.7976931348623157e308L,
      1.0L,
      -1.0L,
      0.5L,
      0.9999999999999999L,
      88.0L,
      1e9L,
  };
  return v;
}

// INT_MIN has no int negation, so a core that takes |n| must widen first. 49 and 50 sit either
// side of the order at which exp_integral_en changes method.
const std::vector<int> kOrders = {INT_MIN, -1000, -2, -1, 0,    1,    2,
                                  3,       4,     49, 50, 1099, 1100, INT_MAX};
// At UINT32_MAX, n + 1 wraps to 0 and a 32-bit counter tested with i <= n would never stop.
const std::vector<uint32_t> kUnsigned = {0, 1, 2, 50, 100000, UINT32_MAX};

// Reads errno as the last call left it, so it belongs straight after that call. The check is
// non-fatal: one failing point does not end the sweep.
void expect_clean_errno(const std::string &what) {
  EXPECT_TRUE(errno == 0 || errno == EINVAL || errno == EDOM || errno == ERANGE)
      << what << ": errno " << errno;
}

// The returned value is dropped on purpose, since accuracy is tested elsewhere. A core that loops
// without end shows up as a test that does not finish.
template <typename F>
void sweep1(const char *name, F f) {
  for (L x : values()) {
    // Library calls do not reset errno to 0, so without this an error from one point would be
    // blamed on the next.
    errno = 0;
    (void)f(x);
    expect_clean_errno(std::string(name) + "(" + std::to_string(static_cast<double>(x)) + ")");
  }
}

template <typename F>
void sweep2(const char *name, F f) {
  for (L x : values()) {
    for (L y : values()) {
      errno = 0;
      (void)f(x, y);
      expect_clean_errno(std::string(name) + "(" + std::to_string(static_cast<double>(x)) + ", " +
                         std::to_string(static_cast<double>(y)) + ")");
    }
  }
}

// Order is int or uint32_t, taken from the list, so f receives its order without a sign conversion
// here.
template <typename Order, typename F>
void sweep_order(const char *name, const std::vector<Order> &orders, F f) {
  for (Order n : orders) {
    for (L x : values()) {
      errno = 0;
      (void)f(n, x);
      expect_clean_errno(std::string(name) + "(" + std::to_string(n) + ", " +
                         std::to_string(static_cast<double>(x)) + ")");
    }
  }
}

TEST(ExtremeArguments, OneArgumentCores) {
  // The exact pointer type in the table picks the long double overload where a name has several.
  for (auto [name, f] : std::vector<std::pair<const char *, L (*)(L)>>{
           {"ei", exp_integral_ei},
           {"li", log_integral},
           {"si", sine_integral},
           {"ci", cosine_integral},
           {"shi", hyperbolic_sine_integral},
           {"chi", hyperbolic_cosine_integral},
           {"sinc", sinc},
           {"sinhc", sinhc},
           {"tanc", tanc},
           {"tanhc", tanhc},
           {"jinc", jinc},
           {"comp_ellint_1", comp_ellint_1},
           {"comp_ellint_2", comp_ellint_2},
           {"spence", spence},
           {"langevin", langevin},
           {"logistic", logistic},
           {"logit", logit},
           {"boltzmann", boltzmann},
           {"boltzmann_inv", boltzmann_inv},
           {"gudermann", gudermann},
           {"gudermann_inv", gudermann_inv},
           {"gompertz", gompertz},
           {"gompertz_inv", gompertz_inv},
           {"gauss", gauss_window},
           {"blackman", blackman_window},
           {"vorbis", vorbis_window},
       }) {
    sweep1(name, f);
  }
}

TEST(ExtremeArguments, TwoArgumentCores) {
  for (auto [name, f] : std::vector<std::pair<const char *, L (*)(L, L)>>{
           {"comp_ellint_3", comp_ellint_3},
           {"ellint_1", ellint_1},
           {"ellint_2", ellint_2},
           {"hill", hill},
           {"hill_inv", hill_inv},
           {"richards", richards},
           {"richards_inv", richards_inv},
           {"weibull", weibull},
           {"weibull_inv", weibull_inv},
           {"lanczos", lanczos_window},
           {"kaiser", kaiser_window},
           {"hamming", hamming_window},
       }) {
    sweep2(name, f);
  }
  // With three arguments, one is held fixed to fit sweep2: 2 * 196 = 392 calls instead of 14^3 =
  // 2744. The first sweep keeps k inside (-1, 1), the second takes it to 1 and beyond.
  sweep2("ellint_3(0.5, n, phi)", [](L n, L phi) { return ellint_3(0.5L, n, phi); });
  sweep2("ellint_3(k, 0.3, phi)", [](L k, L phi) { return ellint_3(k, 0.3L, phi); });
}

TEST(ExtremeArguments, OrderedCores) {
  sweep_order("en", kOrders, exp_integral_en);
  sweep_order("laguerre", kOrders, laguerre);
  sweep_order("legendre", kOrders, legendre_p);
  sweep_order("polygamma", kOrders, polygamma);
  sweep_order("polylog", kOrders, polylog_core);
  sweep_order("hermite", kUnsigned, hermite);
  sweep_order("brillouin", kUnsigned, brillouin);
  // A failure message shows n and x but not alpha, which the lambda holds.
  for (uint32_t alpha : kUnsigned)
    sweep_order("assoc_laguerre", kUnsigned,
                [alpha](uint32_t n, L x) { return assoc_laguerre_l(n, alpha, x); });
  // Covers |m| > l too, such as l = 0 with m = 2. As with alpha, m is absent from the message.
  for (int m : {INT_MIN, -3, 0, 2, INT_MAX})
    sweep_order("assoc_legendre", kOrders, [m](int l, L x) { return assoc_legendre(l, m, x); });
}

}  // namespace
}  // namespace kx::math
