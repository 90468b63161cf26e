// Rows of the sigmoid and window functions that are more than one run-time call: the Kaiser
// window goes through the I0 core, and the growth curves below have cancelling forms at one
// end of their range. Boost.Math has none of them.
#include "math_rows.h"
#include "sigmoid_window.h"

namespace kx::bench {

std::vector<MathRow> window_rows() {
  using namespace kx::math;
  return {
      {"kaiser", [](const double *a) { return double(kaiser_window(a[0], a[1])); }, nullptr,
       nullptr},
      {"boltzmann", [](const double *a) { return double(boltzmann(a[0])); }, nullptr, nullptr},
      {"boltzmann_inv", [](const double *a) { return double(boltzmann_inv(a[0])); }, nullptr,
       nullptr},
      {"hill_inv", [](const double *a) { return double(hill_inv(a[0], a[1])); }, nullptr, nullptr},
      {"weibull", [](const double *a) { return double(weibull(a[0], a[1])); }, nullptr, nullptr},
      {"weibull_inv", [](const double *a) { return double(weibull_inv(a[0], a[1])); }, nullptr,
       nullptr},
  };
}

}  // namespace kx::bench
