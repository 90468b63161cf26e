/*
 * Finds an x between two ends at which a caller's function reaches a target value, without
 * derivatives. Ends with non-finite values are pulled in first, the target is clamped to the end
 * values, and the bracket is then cut at zero, by square roots and last by interpolation. Each
 * probe replaces one end together with its function value, so the later phases start from whatever
 * bracket the earlier ones left.
 */
#include "bracket_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kx::math {

namespace {

// Absolute, not relative: for targets of ordinary size only exact equality passes. The final
// status also compares the bracket width with it.
constexpr long double kMatch = 2.2250738585072014e-308;  // |y - f(x)| counted as a hit
constexpr long double kWide = 18446744073709551615.0L;   // 2^64 - 1
// The square-root phases shrink any finite bracket within a few dozen steps; these caps only
// stop an infinite or non-shrinking bracket from looping forever.
constexpr int kMaxRepairs = 64;
constexpr int kMaxProbes = 4096;

struct Solver {
  const bracket_request &req;
  long double y = 0, a = 0, b = 0, fa = 0, fb = 0;

  long double f(long double x) const { return req.f(x, req.context); }

  // With fa = 1 and fb = 5, a value of 7 becomes 5, so an overshoot still falls on one side of y.
  // NaN, and any value when fa equals fb, passes through unchanged.
  long double limit_to_ends(long double v) const {
    if (fb > fa) return v < fa ? fa : (v > fb ? fb : v);
    if (fa > fb) return v < fb ? fb : (v > fa ? fa : v);
    return v;
  }
  // Strict at y: a value equal to y, or NaN, is on neither side.
  bool on_fa_side(long double v) const { return (fa <= v && v < y) || (y < v && v <= fa); }
  bool on_fb_side(long double v) const { return (y < v && v <= fb) || (fb <= v && v < y); }
  bool hit(long double v) const { return std::fabs(y - v) <= kMatch; }
};

}  // namespace

long double invert_on_bracket(const bracket_request &req) {
  long double lo = req.lo, hi = req.hi;
  for (int i = 0; i < kMaxRepairs && hi > 2 && !std::isfinite(req.f(hi, req.context)); ++i) {
    const long double s = std::sqrt(hi);
    if (s < lo) break;
    hi = s;
  }
  for (int i = 0; i < kMaxRepairs && lo < -2 && !std::isfinite(req.f(lo, req.context)); ++i) {
    const long double s = -std::sqrt(-lo);
    if (s > hi) break;
    lo = s;
  }
  if (req.status != nullptr) req.status->status = 0;

  Solver sv{req};
  sv.a = lo;
  sv.b = hi;
  sv.fa = sv.f(lo);
  sv.fb = sv.f(hi);

  if (std::isnan(req.target)) return req.target;
  if (req.target == std::numeric_limits<long double>::infinity()) {
    sv.y = std::max(sv.fa, sv.fb);
  } else if (req.target == -std::numeric_limits<long double>::infinity()) {
    sv.y = std::min(sv.fa, sv.fb);
  } else {
    // An out-of-range target becomes the nearer end value, so the tests below return that end.
    sv.y = sv.limit_to_ends(req.target);
  }
  if (sv.fa == sv.y) return sv.a;
  if (sv.fb == sv.y) return sv.b;

  // Leaves a bracket of one sign, which the square roots below need.
  if (sv.a < 0 && 0 < sv.b) {
    const long double f0 = sv.limit_to_ends(sv.f(0));
    if (sv.hit(f0)) return 0;
    if (sv.on_fb_side(f0)) {
      sv.b = 0;
      sv.fb = f0;
    } else {
      sv.a = 0;
      sv.fa = f0;
    }
  }

  // Geometric narrowing towards the origin.
  if (sv.b > 0) {
    // While the root stays below m, b falls as 65536, 256, 16, 4, 2; the first m on the fa side
    // becomes a and ends the phase.
    for (int i = 0; i < kMaxRepairs && sv.b > 2 && std::sqrt(sv.b) >= sv.a; ++i) {
      const long double m = std::sqrt(sv.b);
      const long double fm = sv.limit_to_ends(sv.f(m));
      if (sv.on_fa_side(fm)) {
        sv.a = m;
        sv.fa = fm;
        break;
      }
      sv.b = m;
      sv.fb = fm;
    }
  } else {
    for (int i = 0; i < kMaxRepairs && sv.a < -2 && -std::sqrt(-sv.a) <= sv.b; ++i) {
      const long double m = -std::sqrt(-sv.a);
      const long double fm = sv.limit_to_ends(sv.f(m));
      if (sv.on_fb_side(fm)) {
        sv.b = m;
        sv.fb = fm;
        break;
      }
      sv.a = m;
      sv.fa = fm;
    }
  }

  // Very wide brackets: probe one square root of the width in from either end.
  int probes = 0;
  while (sv.b - sv.a > kWide && probes < kMaxProbes) {
    do {
      // If the root lies below m, a width of 2^100 drops to 2^50 at once; otherwise a moves up and
      // the other end is tried.
      const long double m = sv.a + std::sqrt(sv.b - sv.a);
      const long double fm = sv.limit_to_ends(sv.f(m));
      ++probes;
      if (sv.hit(fm)) return m;
      if (sv.on_fa_side(fm)) {
        sv.a = m;
        sv.fa = fm;
        break;
      }
      sv.b = m;
      sv.fb = fm;
    } while (sv.b - sv.a > kWide && probes < kMaxProbes);
    while (sv.b - sv.a > kWide && probes < kMaxProbes) {
      const long double m = sv.b - std::sqrt(sv.b - sv.a);
      const long double fm = sv.limit_to_ends(sv.f(m));
      ++probes;
      if (sv.hit(fm)) return m;
      if (sv.on_fb_side(fm)) {
        sv.b = m;
        sv.fb = fm;
        break;
      }
      sv.a = m;
      sv.fa = fm;
    }
  }

  // Interpolation clamped to the middle half of the bracket.
  for (int c = req.budget;; --c) {
    const long double mid = 0.5L * (sv.a + sv.b);
    long double t = (sv.y - sv.fa) / (sv.fb - sv.fa);
    long double x = mid;
    if (std::isfinite(t)) {
      // Either end moves by at least a quarter of the width, however lopsided the function.
      t = std::clamp(t, 0.25L, 0.75L);
      x = sv.a + (sv.b - sv.a) * t;
      if (!std::isfinite(x)) x = mid;
    }
    const long double fx = sv.limit_to_ends(sv.f(x));
    if (sv.hit(fx)) return x;
    if (c <= 0) {
      if (req.status != nullptr) {
        if (sv.b - sv.a <= kMatch) {
          req.status->status = 0;
        } else {
          // Judged on the bracket before this last probe; a hit leaves the status at 0.
          req.status->status = std::fabs(sv.a - sv.b) < req.status->tolerance ? 1 : 2;
        }
      }
      return x;
    }
    if (sv.on_fb_side(fx)) {
      sv.b = x;
      sv.fb = fx;
    } else {
      sv.a = x;
      sv.fa = fx;
    }
  }
}

}  // namespace kx::math
