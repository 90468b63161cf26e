#include "orthopoly.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "math_constants.h"

namespace kx::math {
namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

long double order_too_large() {
  errno = EINVAL;
  return kNaN;
}

// Folds a negative degree onto the one with the same polynomial: -n - 1.
long long fold_degree(long long n) { return n < 0 ? -n - 1 : n; }

// H_n for n >= 2 with the step 2 (x H_k - k H_(k-1)) written as (2x) H_k - (2k) H_(k-1).
// Doubling is exact, so every finite value is the same, and each step waits on one product and
// one difference instead of two products. Only an overflow can tell the forms apart (inf - inf
// here where the other form keeps an infinity), so a non-finite result is redone below.
long double hermite_doubled(uint32_t n, long double x) {
  const long double x2 = 2 * x;
  long double prev = 1, cur = x2, k2 = 2;
  for (uint32_t k = 1; k < n; ++k, k2 += 2) {
    const long double next = x2 * cur - k2 * prev;
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
}

}  // namespace

long double hermite(uint32_t n, long double x) {
  if (n == 0) return 1;
  if (n == 1) return 2 * x;
  if (n > kMaxRecurrenceOrder) return order_too_large();
  const long double fast = hermite_doubled(n, x);
  if (std::isfinite(fast)) return fast;
  long double prev = 1, cur = 2 * x;
  for (uint32_t k = 1; k < n; ++k) {
    const long double next = 2 * (x * cur - static_cast<long double>(k) * prev);
    prev = cur;
    cur = next;
    // Past an overflow the recurrence only produces NaN; stop there.
    if (std::isnan(cur)) break;
  }
  return cur;
}

long double assoc_laguerre_l(uint32_t n, uint32_t alpha, long double x) {
  if (n == 0) return 1;
  const long double a = alpha;
  if (n > kMaxRecurrenceOrder) return order_too_large();
  long double prev = 1, cur = a - x + 1;
  for (uint32_t i = 2; i <= n; ++i) {
    const long double li = i;
    // The reciprocal does not depend on the previous step, so it is computed alongside the
    // recurrence and each step waits on a product instead of a division.
    const long double r = 1 / li;
    const long double next = ((2 * li - 1 + a - x) * cur - (li - 1 + a) * prev) * r;
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
}

long double laguerre(int n, long double x) {
  if (n >= 0) return assoc_laguerre_l(static_cast<uint32_t>(n), 0, x);
  const long long m = fold_degree(n);
  return assoc_laguerre_l(static_cast<uint32_t>(m), 0, -x) * std::exp(x);
}

long double legendre_p(int n, long double x) {
  if (x == 1 || n == 0 || n == -1) return 1;
  const long long m = fold_degree(n);
  if (m > kMaxRecurrenceOrder) return order_too_large();
  long double prev = 1, cur = x;
  for (long long i = 2; i <= m; ++i) {
    // (2i - 1)/i x P - (i - 1)/i P_prev, written around the difference x P - P_prev.
    const long double r = 1 / static_cast<long double>(i);  // off the recurrence's chain
    const long double d = x * cur - prev;
    const long double next = x * cur + d - d * r;
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
}

long double assoc_legendre(int l_in, int m_in, long double x) {
  if (x < -1) x = -1;
  if (x > 1) x = 1;
  const long long l = fold_degree(l_in);
  const long long m = m_in;
  if (m < 0) {
    if (l < -m) return 0;
    const long double r = assoc_legendre(static_cast<int>(l), static_cast<int>(-m), x) *
                          std::exp(std::lgamma(static_cast<long double>(l + m + 1)) -
                                   std::lgamma(static_cast<long double>(l - m + 1)));
    if (m % 2 != 0) return r == 0 ? 0.0L : -r;
    return r;
  }
  if (l < m) return 0;
  if (m == 0) return legendre_p(static_cast<int>(l), x);
  if (l - m > kMaxRecurrenceOrder) return order_too_large();
  const long double lm = static_cast<long double>(m);
  long double pmm = std::exp(std::lgamma(2 * lm + 1) - std::lgamma(lm + 1) +
                             lm * (0.5L * std::log(1 - x * x) - ln2_l));
  if (m % 2 != 0 && pmm != 0) pmm = -pmm;
  if (l == m) return pmm;
  long double prev = pmm, cur = x * (2 * lm + 1) * pmm;
  for (long long i = m + 2; i <= l; ++i) {
    const long double li = static_cast<long double>(i);
    const long double next = prev + ((2 * li - 1) / (li - lm)) * (x * cur - prev);
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
}

}  // namespace kx::math
