#include "bessel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "bessel_methods.h"
#include "math_constants.h"

namespace kx::math {

namespace {

using bessel_detail::kEps;

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

// Convergent cases need a few hundred terms; huge orders (up to 2^31) with large x would
// otherwise loop for seconds. A sum that has not converged by then has no usable value.
constexpr int64_t kMaxTerms = int64_t{1} << 22;

// ln Gamma(nu + 1); integer orders come from a table filled once by the same run-time call,
// which costs as much as the rest of a short series.
long double log_gamma_order(long double nu) {
  constexpr int kTable = 256;
  static const auto table = [] {
    std::array<long double, kTable> t{};
    for (int i = 0; i < kTable; ++i) t[i] = std::lgamma(static_cast<long double>(i) + 1);
    return t;
  }();
  if (nu >= 0 && nu < kTable && nu == std::trunc(nu)) return table[static_cast<int>(nu)];
  return std::lgamma(nu + 1);
}

// ln of h^nu / Gamma(nu + 1) with h = x/2: the first series term, and a bound on |J_nu(x)|.
long double log_leading_term(long double nu, long double x) {
  return nu * std::log(x / 2) - log_gamma_order(nu);
}

// exp(ln) far past either end of the double range: results there narrow to 0 or infinity.
constexpr long double kBeyondDouble = 800;

// Power series of J and I, summed to the extended precision. J's alternating terms cancel by
// about exp(2 h^2/(nu + 1)), so it serves only while h^2 <= nu + 1 (a factor e^2 at most).
long double power_series(long double nu, long double x, bool alternating) {
  const long double h = x / 2, h2 = h * h;
  long double t = std::exp(log_leading_term(nu, x)), s = t;
  if (t == 0) return 0;
  const long double sign = alternating ? -1 : 1;
  for (int64_t k = 1; k < kMaxTerms; ++k) {
    t = t * sign * h2 / ((nu + k) * k);
    s += t;
    if (k > h && std::fabs(t) <= kEps / 4 * std::fabs(s)) return s;
    if (!std::isfinite(s)) return s;
  }
  return kNaN;
}

bool j_series_region(long double nu, long double x) { return x * x <= 4 * (nu + 1); }

// Debye's expansions from this order up, where the recurrences and continued fractions would
// take O(nu) steps (and give up past a few million): the same precision at a fixed cost.
constexpr long double kDebyeOrder = 1000;

bool large_order_jy(long double nu, long double x, long double &j, long double &y) {
  return nu >= kDebyeOrder && bessel_detail::debye_jy(nu, x, j, y);
}

// J (or Y) from Hankel's expansion or the upward recurrence, again in pairs of extended numbers
// where it is small against the amplitude sqrt(J^2 + Y^2): there its absolute error, a few units of
// the extended mantissa times the amplitude, would be dozens of ULPs of the result.
constexpr long double kNearZero = 1.0L / 16;

long double near_zero_upward(bool is_y, long double nu, long double x, long double j,
                             long double y) {
  const long double v = is_y ? y : j;
  long double precise;
  // Squares instead of hypot on this hot path: J and Y are at most about 1 wherever x > nu.
  if (v * v < kNearZero * kNearZero * (j * j + y * y) &&
      bessel_detail::hankel_upward_pair(is_y, nu, x, precise))
    return precise;
  return v;
}

}  // namespace

// Instead of the fixed switch at D = 13.69 + nu^2/4 and 1e-13/1e-14 stop tolerances (thousands
// of ULPs lost near the switch, and a series that overflowed to +-inf for x past 1e5): power
// series only where they cannot cancel, Hankel's expansion only where it reaches full
// precision, and in between the recurrence from orders 0 and 1 (tabulated Taylor expansions
// below x = 24.75) or Steed's method, which converges at every x.
long double bessel_j_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return 0;  // the oscillation dies out as 1/sqrt(x)
  if (x <= 0) return nu == 0 ? 1 : 0;
  long double j, y;
  if (bessel_detail::near_zero_jy(false, nu, x, j)) return j;
  if (j_series_region(nu, x)) return power_series(nu, x, true);
  // |J_nu(x)| <= h^nu / Gamma(nu + 1): far below the double range for huge orders.
  if (nu > x && log_leading_term(nu, x) < -kBeyondDouble) return 0;
  if (bessel_detail::hankel_jy(nu, x, j, y)) return near_zero_upward(false, nu, x, j, y);
  if (large_order_jy(nu, x, j, y)) return j;
  if (bessel_detail::hankel_upward_jy(nu, x, j, y)) return near_zero_upward(false, nu, x, j, y);
  if (bessel_detail::taylor_upward(bessel_detail::Kind::j, nu, x, j)) return j;
  bessel_detail::JY v;
  return bessel_detail::steed_jy(nu, x, v) ? v.j : kNaN;
}

// As J; the Y series cancelled by as much as the J series.
long double bessel_y_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return 0;
  // For x < nu, |Y_nu(x)| exceeds Gamma(nu)/(pi h^nu) = 1/(pi nu * leading term).
  if (x < nu && -log_leading_term(nu, x) - std::log(pi_l * nu) > kBeyondDouble) return -kInf;
  long double j, y;
  if (bessel_detail::near_zero_jy(true, nu, x, y)) return y;
  if (bessel_detail::hankel_jy(nu, x, j, y)) return near_zero_upward(true, nu, x, j, y);
  if (large_order_jy(nu, x, j, y)) return y;
  if (bessel_detail::hankel_upward_jy(nu, x, j, y)) return near_zero_upward(true, nu, x, j, y);
  if (bessel_detail::taylor_upward(bessel_detail::Kind::y, nu, x, y)) return y;
  bessel_detail::JY v;
  return bessel_detail::steed_jy(nu, x, v, false) ? v.y : kNaN;
}

// The series has no cancellation (all terms positive) and now runs to the extended precision;
// Hankel's expansion takes over only where it reaches that precision too (the fixed switch at
// 0.2 nu^2 + 25 cost up to 971 ULPs between 14 and 600).
long double bessel_i_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  if (std::isinf(x)) return kInf;
  if (x <= 0) return nu == 0 ? 1 : 0;
  long double i;
  if (bessel_detail::hankel_i(nu, x, i)) return i;
  return power_series(nu, x, false);
}

// Integer orders below x = 24.75 from K0 and K1 by tabulated polynomials (the series about 0,
// Taylor expansions above 1.75) and the upward recurrence; otherwise Hankel's expansion where it
// reaches full precision, else Temme's series (x < 2) or Steed's fraction, and the upward
// recurrence in the order: the fixed switch and the backward recurrence of a fixed length were
// good to about 1e-14 only (92 ULPs between 15 and 33).
long double bessel_k_core(long double nu, long double x) {
  if (std::isnan(nu) || std::isnan(x)) return kNaN;
  long double k;
  if (bessel_detail::k_integer_tabulated(nu, x, k)) return k;
  if (bessel_detail::hankel_k(nu, x, k)) return k;
  if (bessel_detail::steed_k(nu, x, k)) return k;
  // Orders too large for the recurrence: K_nu(x) > Gamma(nu)/(2 h^nu) for x < nu overflows,
  // and past that only the size is known (Debye's leading term decides 0 against infinity).
  if (x < nu && -log_leading_term(nu, x) - std::log(2 * nu) > kBeyondDouble) return kInf;
  const long double z = x / nu, root = std::sqrt(1 + z * z);
  const long double log_k = -nu * (root + std::log(z / (1 + root))) - 0.5L * std::log(nu);
  if (log_k < -kBeyondDouble) return 0;
  if (log_k > kBeyondDouble) return kInf;
  return kNaN;
}

// ---- integer orders with sign and order reduction ----

namespace {
// -n without overflow for n = INT_MIN, and the parity of n.
long double abs_order(int n) { return std::fabs(static_cast<long double>(n)); }
bool odd(int n) { return (n & 1) != 0; }
}  // namespace

long double bessel_jn(int n, long double x) {
  const long double sign = odd(n) && (n < 0) != (x < 0) ? -1 : 1;
  return sign * bessel_j_core(abs_order(n), std::fabs(x));
}

long double bessel_yn(int n, long double x) {
  if (x <= min_normal_d) return n < 0 && odd(n) ? kInf : -kInf;
  const long double sign = n < 0 && odd(n) ? -1 : 1;
  return sign * bessel_y_core(abs_order(n), x);
}

long double bessel_in(int n, long double x) {
  if (x >= 0) return bessel_i_core(abs_order(n), x);
  const long double sign = odd(n) ? -1 : 1;
  return sign * bessel_i_core(abs_order(n), -x);
}

long double bessel_kn(int n, long double x) {
  if (x <= min_normal_d) return kInf;
  return bessel_k_core(abs_order(n), x);
}

}  // namespace kx::math
