#include "magnetization.h"

#include <cmath>

namespace kx::math {
namespace {

// Below this |y|, coth y - 1/y loses digits to cancellation (all of them near 0), so its odd
// series through y^11 is used instead; the first term left out is below 1e-18 relative there.
constexpr long double kSmall = 0.1L;

// coth(y) - 1/y for small y.
long double coth_minus_inverse(long double y) {
  const long double y2 = y * y;
  return y * (1.0L / 3 +
              y2 * (-1.0L / 45 +
                    y2 * (2.0L / 945 + y2 * (-1.0L / 4725 +
                                             y2 * (2.0L / 93555 + y2 * (-1382.0L / 638512875))))));
}

long double finite_or_zero(long double v) { return std::isfinite(v) ? v : 0.0L; }

}  // namespace

long double brillouin(uint32_t j, long double x) {
  if (std::isnan(x)) return x;
  const long double a = 2.0L * j, b = a + 1;
  if (j != 0 && x != 0 && std::fabs(b * x / a) < kSmall) {
    // The 1/y parts of the two coth terms cancel exactly.
    return (b / a) * coth_minus_inverse(b * x / a) - (1 / a) * coth_minus_inverse(x / a);
  }
  return finite_or_zero((b / a) / std::tanh(b * x / a) - (1 / a) / std::tanh(x / a));
}

long double langevin(long double x) {
  if (std::isnan(x)) return x;
  if (x != 0 && std::fabs(x) < kSmall) return coth_minus_inverse(x);
  return finite_or_zero(1 / std::tanh(x) - 1 / x);
}

}  // namespace kx::math
