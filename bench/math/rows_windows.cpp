// Rows of the sigmoid and window functions that are more than a closed formula of run-time
// functions (the Kaiser window goes through the I0 core). Boost.Math has none of them.
#include "math_rows.h"
#include "sigmoid_window.h"

namespace kx::bench {

std::vector<MathRow> window_rows() {
  using namespace kx::math;
  return {
      {"kaiser", [](const double *a) { return double(kaiser_window(a[0], a[1])); }, nullptr,
       nullptr},
  };
}

}  // namespace kx::bench
