#include "bessel_spherical.h"

#include <cerrno>
#include <cmath>
#include <limits>

namespace kx::math {

namespace {

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

long double einval() {
  errno = EINVAL;
  return kNaN;
}

bool odd(long long n) { return (n & 1) != 0; }

// Closed forms of orders 0 to 3.
long double j_closed(int n, long double x) {
  const long double s = std::sin(x), c = std::cos(x);
  switch (n) {
    case 0:
      return s / x;
    case 1:
      return s / (x * x) - c / x;
    case 2:
      return (3 / (x * x * x) - 1 / x) * s - 3 * c / (x * x);
    default:
      return (15 / (x * x * x * x) - 6 / (x * x)) * s + (1 / x - 15 / (x * x * x)) * c;
  }
}

long double y_closed(int n, long double x) {
  const long double s = std::sin(x), c = std::cos(x);
  switch (n) {
    case 0:
      return -c / x;
    case 1:
      return -c / (x * x) - s / x;
    case 2:
      return (1 / x - 3 / (x * x * x)) * c - 3 * s / (x * x);
    default:
      return (1 / x - 15 / (x * x * x)) * s + (6 / (x * x) - 15 / (x * x * x * x)) * c;
  }
}

long double i_closed(int n, long double x) {
  const long double sh = std::sinh(x), ch = std::cosh(x);
  long double r;
  switch (n) {
    case 0:
      return sh / x;
    case 1:
      return ch / x - sh / (x * x);
    case 2:
      r = (1 / x + 3 / (x * x * x)) * sh - 3 * ch / (x * x);
      break;
    default:
      r = (15 / (x * x * x) + 1 / x) * ch - (15 / (x * x * x * x) + 6 / (x * x)) * sh;
  }
  return std::isfinite(r) ? r : 0;  // the overflowing hyperbolics leave no usable value
}

long double k_closed(int n, long double x) {
  const long double e = std::exp(-x);
  switch (n) {
    case 0:
      return e / x;
    case 1:
      return e * (1 + x) / (x * x);
    case 2:
      return e * ((x + 3) * x + 3) / (x * x * x);
    default:
      return e * ((6 + x) * x * x + 15 * (1 + x)) / (x * x * x * x);
  }
}

// j and y share their recurrences: up from orders 2, 3 or down from orders 0, 1.
template <typename Closed>
long double jy_order(int n, long double x, Closed closed) {
  if (n >= 0 && n <= 3) return closed(n, x);
  const long double r = 1 / x;
  if (n > 3) {
    long double lo = closed(2, x), hi = closed(3, x);
    for (long long k = 3; k < n; ++k) {
      const long double next = r * hi * (2 * k + 1) - lo;
      lo = hi;
      hi = next;
      if (!std::isfinite(hi)) break;  // no way back from an overflow
    }
    return hi;
  }
  long double up = closed(1, x), cur = closed(0, x);  // f(k+1), f(k)
  for (long long k = 0; k > n; --k) {
    const long double prev = r * cur * (2 * k + 1) - up;
    up = cur;
    cur = prev;
    if (!std::isfinite(cur)) break;
  }
  return cur;
}

// Order used for k: k_(-n-1) = k_n.
long double k_order(int n) { return n >= 0 ? n : -(static_cast<long double>(n) + 1); }

// Ascending series x^n/(2n+1)!! * sum_k (sign x^2/2)^k / (k! (2n+3)(2n+5)...(2n+2k+1)), for
// j (sign -1) and i (sign +1) when x is small against the order: there the closed forms lose
// everything to cancellation (j_3(0.01) would keep four digits) and the upward recurrence
// multiplies that loss without bound.
long double ascending_series(int n, long double x, long double sign) {
  long double lead = 1;
  for (int k = 1; k <= n; ++k) {
    lead *= x / (2 * k + 1);
    if (lead == 0) return 0;  // underflow: the value is below every representable one
    if (std::isinf(lead)) return kNaN;
  }
  const long double q = sign * x * x / 2;
  long double term = 1, sum = 1;
  for (int k = 1; k < 100000; ++k) {
    term *= q / (k * (2.0L * n + 2 * k + 1));
    sum += term;
    if (std::fabs(term) <= 0x1p-66L * std::fabs(sum)) break;
  }
  return lead * sum;
}

// Where the series or the downward recurrence take over from the closed forms and the upward
// recurrence, which multiplies rounding errors without bound while x < n.
bool small_argument(int n, long double x) { return std::fabs(x) < n + 1.0L; }

// Beyond this the i series needs tens of thousands of terms; i overflows near there anyway.
constexpr long double kISeriesMax = 12000;

// The j series alternates; its terms grow to about e^(x^2/(2n+3)) times the sum.
bool series_is_sound(int n, long double x) { return x * x <= 2.0L * n + 3; }

// j_n by downward recurrence from far above n (Miller), scaled by j_0 or j_1, whichever is
// larger in size: the recurrence is stable downward, where j is the growing solution.
long double j_downward(int n, long double x) {
  const long double r = 1 / x;
  const long long top = n + 20 + static_cast<long long>(std::sqrt(400.0L * n));
  long double above = 0, cur = 0x1p-1000L, at_n = 0, f1 = 0;
  for (long long k = top; k >= 1; --k) {
    const long double below = (2 * k + 1) * r * cur - above;
    above = cur;
    cur = below;
    if (k - 1 == n) at_n = cur;
    if (k - 1 == 1) f1 = cur;
    if (std::fabs(cur) > 0x1p+1000L) {  // rescale to stay in range
      cur *= 0x1p-1000L;
      above *= 0x1p-1000L;
      at_n *= 0x1p-1000L;
      f1 *= 0x1p-1000L;
    }
  }
  const long double j0 = j_closed(0, x), j1 = j_closed(1, x);
  return std::fabs(j0) >= std::fabs(j1) ? at_n * (j0 / cur) : at_n * (j1 / f1);
}

}  // namespace

long double sph_bessel_j(int n, long double x) {
  if (x == 0) {
    if (n == 0) return 1;
    if (n > 0) return 0;
    return odd(n) ? einval() : -kInf;
  }
  if (n >= 0 && small_argument(n, x)) {
    return series_is_sound(n, x) ? ascending_series(n, x, -1) : j_downward(n, x);
  }
  // j_(-m-1) = (-1)^(m+1) y_m: the y recurrence runs upward, where it is stable (also for
  // m = 0, where the downward step cancels two terms of size 1/x^2 near x = 0).
  if (n < 0) return (odd(n) ? -1 : 1) * jy_order(-(n + 1), x, y_closed);
  return jy_order(n, x, j_closed);
}

long double sph_bessel_y(int n, long double x) {
  if (x == 0) {
    if (n > 0 && odd(n)) return -kInf;
    if (n < 0 && odd(n)) return 0;
    return einval();
  }
  // y_(-m-1) = (-1)^m j_m, with j taken where it is accurate.
  if (n < 0) {
    const int m = -(n + 1);
    return (odd(m) ? -1 : 1) * sph_bessel_j(m, x);
  }
  return jy_order(n, x, y_closed);
}

long double sph_bessel_i(int n, long double x) {
  if (x == 0) {
    if (n == 0) return 1;
    if (n > 0) return 0;
    return odd(n) ? einval() : -kInf;
  }
  // The i series has only positive terms: sound wherever it converges in reasonable time. The
  // upward recurrence is used only where the series would take too long (and i overflows).
  if (n >= 0 && (small_argument(n, x) || (n >= 4 && std::fabs(x) <= kISeriesMax)))
    return ascending_series(n, x, 1);
  if (n >= 0 && n <= 3) return i_closed(n, x);
  const long double r = 1 / x;
  if (n > 3) {
    long double lo = i_closed(2, x), hi = i_closed(3, x);
    for (long long k = 3; k < n; ++k) {
      const long double next = lo - r * hi * (2 * k + 1);
      lo = hi;
      hi = next;
      if (!std::isfinite(hi)) break;  // no way back from an overflow
    }
    return hi;
  }
  long double up = i_closed(1, x), cur = i_closed(0, x);
  for (long long k = 0; k > n; --k) {
    const long double prev = r * cur * (2 * k + 1) + up;
    up = cur;
    cur = prev;
    if (!std::isfinite(cur)) break;
  }
  return cur;
}

long double sph_bessel_k(int n, long double x) {
  const long double m = k_order(n);
  if (x == 0) return odd(static_cast<long long>(m)) ? kInf : einval();
  if (m <= 3) return k_closed(static_cast<int>(m), x);
  // Below zero the upward recurrence alternates in sign and cancels (millions of ULPs at
  // order 15 near x = -10); k_m(-a) = -2 i_m(a) - (-1)^m k_m(a) has no such loss.
  if (x < 0) {
    const long double sign = odd(static_cast<long long>(m)) ? 1 : -1;
    return -2 * sph_bessel_i(static_cast<int>(m), -x) +
           sign * sph_bessel_k(static_cast<int>(m), -x);
  }
  const long double r = 1 / x;
  long double lo = k_closed(2, x), hi = k_closed(3, x);
  for (long long k = 3; k < static_cast<long long>(m); ++k) {
    const long double next = lo + (2 * k + 1) * r * hi;
    lo = hi;
    hi = next;
    if (std::isinf(hi)) break;  // grows without bound from here on
  }
  return hi;
}

}  // namespace kx::math
