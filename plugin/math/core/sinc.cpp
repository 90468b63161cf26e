#include "sinc.h"

#include <cmath>
#include <limits>

#include "bessel.h"
#include "sinh_kernel.h"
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

long double sinc_double(double x) { return sin_over_x_double(x); }

long double sinc_extended(long double x) { return sin_over_x(x); }

long double sinhc_double(double x) {
  if (std::fabs(x) <= kSinhDoubleKernelMax) return sinh_over_x_double(x);
  return sinhc_extended(x);
}

long double sinhc_extended(long double x) {
  if (std::fabs(x) <= kSinhKernelMax) return sinh_over_x(x);
  if (std::isnan(x)) return x;
  // sinh(x)/x is even and grows without bound; an overflowing sinh is an overflowing result.
  if (std::isinf(x)) return kInf;
  const long double q = std::sinh(x) / x;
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
