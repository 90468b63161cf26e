#include "zeta_inverse.h"

#include <cerrno>
#include <cmath>
#include <limits>

#include "bracket_solver.h"
#include "math_constants.h"
#include "zeta.h"

namespace kx::math {

namespace {

constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
// These four offsets keep bracket ends off the pole at s = 1; with a 64-bit significand, 1 + 2^-63
// is the next value above 1.
constexpr long double kOnePlusTiny = 1.0L + 0x1p-63L;
constexpr long double kOnePlusEps = 1.0L + 0x1p-52L;
constexpr long double kOneMinusEps = 1.0L - 0x1p-52L;
constexpr long double kOneMinusTiny = 1.0L - 0x1p-63L;
constexpr long double kTwoM62 = 0x1p-62L;
constexpr long double kWide = 18446744073709551615.0L;  // 2^64 - 1
// The largest and smallest values riemann_zeta reaches next to its pole.
constexpr long double kZetaMax = 9223372036854775946.0L;
constexpr long double kZetaMin = -9223372036854776118.0L;
constexpr long double kPointNine = 0.9;  // the double 0.9, widened
constexpr int kBudget = 80;
constexpr int kNegativeBudget = 160;

// zeta(s) - 1 summed directly for s >= 4: sum of k^-s for k = 2..15 and the Euler-Maclaurin
// tail from 16 (its remainder is below 2^-70 relative there). zeta(s) - 1 formed from zeta(s) keeps
// only 64 - s bits (zeta^-1(1 + 2^-52) came out 52.0003 instead of 52.000000001).
long double zetac_direct(long double s) {
  constexpr long double kN = 16;
  long double sum = 0;
  // Runs from k = 15 down so that the smallest terms are added first and are not rounded away
  // against 2^-s.
  for (int k = 15; k >= 2; --k) sum += std::pow(static_cast<long double>(k), -s);
  const long double np = std::pow(kN, -s);  // N^-s
  // B_2j / (2j)! for j = 1..8.
  constexpr long double kB[] = {1.0L / 12,          -1.0L / 720,
                                1.0L / 30240,       -1.0L / 1209600,
                                1.0L / 47900160,    -691.0L / 1307674368000,
                                1.0L / 74724249600, -3617.0L / 10670622842880000};
  long double tail = kN * np / (s - 1) + np / 2, rising = s, power = np / kN;
  // At step j, rising holds s(s+1)...(s+2j) and power holds 16^(-s-2j-1), so each pass adds two
  // factors and divides by 16^2.
  for (int j = 0; j < 8; ++j) {
    tail += kB[j] * rising * power;
    rising *= (s + 2 * j + 1) * (s + 2 * j + 2);
    power /= kN * kN;
  }
  return sum + tail;
}

long double zeta_minus_one(long double s, const void *) {
  if (s >= 4) return zetac_direct(s);
  const long double z = riemann_zeta(s);
  return std::isfinite(z) ? z - 1 : 0;
}

// Maps zeta's fall from 0 to -inf on [-2, 1) onto the bounded range -1 to 0. For y = -0.5 the
// target is 1 / -1.5 = -0.6667, which is met at s = 0 because zeta(0) = -0.5.
long double inverse_zeta_minus_one(long double s, const void *) {
  const long double z = riemann_zeta(s);
  return std::isfinite(z) ? 1 / (z - 1) : 0;
}

// Must be filled before solve runs; only hurwitz_below_one reads the second field.
struct HurwitzContext {
  long double q;
  long double above_one_minus_eps;  // value used from 1 - 2^-52 on (negative targets)
};

long double hurwitz(long double s, long double q) {
  const long double z = hurwitz_zeta(s, q);
  return std::isfinite(z) ? z : 0;
}

long double hurwitz_fn(long double s, const void *ctx) {
  return hurwitz(s, static_cast<const HurwitzContext *>(ctx)->q);
}

// 1 / zeta(s, q), 0 where zeta is not finite.
long double inverse_hurwitz(long double s, const void *ctx) {
  const long double z = hurwitz(s, static_cast<const HurwitzContext *>(ctx)->q);
  return z != 0 ? 1 / z : 0;
}

long double hurwitz_below_one(long double s, const void *ctx) {
  const auto *c = static_cast<const HurwitzContext *>(ctx);
  return s < kOneMinusEps ? hurwitz(s, c->q) : c->above_one_minus_eps;
}

long double solve(long double target, long double lo, long double hi, bracket_fn f, const void *ctx,
                  int budget) {
  return invert_on_bracket({target, lo, hi, f, ctx, budget, nullptr});
}

}  // namespace

long double riemann_zeta_inv(long double y) {
  errno = 0;
  if (!std::isfinite(y) || y > kZetaMax || y < kZetaMin) return 1;
  if (std::fabs(y) < series_epsilon) return -2;
  if (y < 0) {
    const long double t = 1 / (y - 1);
    if (!std::isfinite(t)) return -2;
    return solve(t, -2, kOneMinusTiny, inverse_zeta_minus_one, nullptr, kBudget);
  }
  if (y < 1) {
    errno = EINVAL;
    return kNaN;
  }
  if (y == 1) return 64.2;
  const long double g = y - 1;
  // Next to the pole zeta(s) - 1 grows like 1/(s - 1), so interpolating in it gains little per
  // step and the budget ran out 1e-10 away from roots such as 1 + 1e-12. Its reciprocal is
  // nearly straight there, and zeta(s) - 1 > 1 puts the root below 2.
  if (g > 1) return solve(1 / g, kOnePlusTiny, 2, inverse_zeta_minus_one, nullptr, kBudget);
  if (g > kTwoM62) return solve(g, kOnePlusTiny, 62, zeta_minus_one, nullptr, kBudget);
  return solve(g, 62, 64, zeta_minus_one, nullptr, kBudget);
}

long double hurwitz_zeta_inv(long double y, long double q) {
  errno = 0;
  if (std::fabs(q - 1) <= dbl_epsilon) {
    if (y >= 0.5L && y < 1) y = 1;
    return riemann_zeta_inv(y);
  }
  if (!(q >= 1)) return kNaN;  // q < 1, and NaN
  if (!std::isfinite(y)) return y;
  HurwitzContext ctx{q, 0};
  if (y > hurwitz(kOnePlusTiny, q)) return 1;
  if (y >= 0) {
    // The pole at s = 1 again: solved in 1/zeta(s, q), nearly straight there.
    if (y > 1 && y > hurwitz(2, q))
      return solve(1 / y, kOnePlusEps, 2, inverse_hurwitz, &ctx, kBudget);
    if (y > hurwitz(16, q)) return solve(y, kOnePlusEps, 16, hurwitz_fn, &ctx, kBudget);
    if (y > hurwitz(kWide, q)) return solve(y, 16, kWide, hurwitz_fn, &ctx, kBudget);
    return solve(y, kWide, max_double, hurwitz_fn, &ctx, kBudget);
  }
  const long double z_m1 = hurwitz(-1, q);
  const long double z_09 = hurwitz(kPointNine, q);
  if ((z_m1 <= y && y <= z_09) || (z_09 <= y && y <= z_m1))
    return solve(y, -1, kPointNine, hurwitz_fn, &ctx, kNegativeBudget);
  ctx.above_one_minus_eps = z_09 <= z_m1 ? -max_double : 0;
  return solve(y, kPointNine, kOneMinusEps, hurwitz_below_one, &ctx, kNegativeBudget);
}

}  // namespace kx::math
