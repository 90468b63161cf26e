#include "sinc.h"

#include <cmath>
#include <limits>

#include "bessel.h"
#include "trig_reduce.h"

namespace kx::math {
namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();

// The quotient g(x)/x; at x = 0 it is 0/0 and takes the limit value instead.
long double quotient(long double g, long double x, long double at_zero) {
  const long double q = g / x;
  if (x == 0 && !std::isfinite(q)) return at_zero;
  return q;
}

}  // namespace

long double sinc(long double x) {
  if (std::isinf(x)) return 0;
  return quotient(sin_fast(x), x, 1);
}

long double sinhc(long double x) {
  // sinh(x)/x is even and grows without bound; an overflowing sinh is an overflowing result.
  if (std::isinf(x)) return kInf;
  const long double q = quotient(std::sinh(x), x, 1);
  return std::isinf(q) ? kInf : q;
}

long double tanc(long double x) { return quotient(std::tan(x), x, 1); }

long double tanhc(long double x) {
  if (std::isinf(x)) return 0;
  return quotient(std::tanh(x), x, 1);
}

long double jinc(long double x) {
  if (std::isinf(x)) return 0;
  return quotient(bessel_jn(1, x), x, 0.5L);
}

}  // namespace kx::math
