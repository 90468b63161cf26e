#include "trig_reduce.h"

#include <cmath>

#include "fast_round.h"

namespace kx::math {
namespace {

// pi/2 in three pieces: the first two have 44 significant bits, so k times either is exact for
// k < 2^20; the third carries the next 64 bits.
constexpr long double kHalfPi1 = 0xc90fdaa221600000p-63L;
constexpr long double kHalfPi2 = 0x8c234c4c66200000p-107L;
constexpr long double kHalfPi3 = 0x8b80dc1cd129024ep-151L;
constexpr long double kTwoOverPi = 0xa2f9836e4e441529p-64L;
constexpr long double kReduceLimit = 0x1p20L;  // keeps k below 2^20

// a + b = s + err exactly.
long double two_sum(long double a, long double b, long double &err) {
  const long double s = a + b;
  const long double bb = s - a;
  err = (a - (s - bb)) + (b - bb);
  return s;
}

// x = k pi/2 + r + t with |r| <= about pi/4 and t below an ulp of r; quadrant = k mod 4.
// False when the run-time should take x: small, large or non-finite arguments, and the rare
// points so close to a multiple of pi/2 that the remainder would keep too few exact bits.
struct Reduced {
  long double r, t;
  int quadrant;
};

bool reduce(long double x, Reduced &out) {
  const long double ax = std::fabs(x);
  if (!(ax > 0.78L && ax < kReduceLimit)) return false;
  const long double k = (x * kTwoOverPi + kRoundShift) - kRoundShift;
  long double e2 = 0, e3 = 0;
  const long double r2 = two_sum(x - k * kHalfPi1, -(k * kHalfPi2), e2);  // both terms exact
  const long double r = two_sum(r2, -(k * kHalfPi3), e3);
  if (std::fabs(r) < 0x1p-66L) return false;
  out = {r, e2 + e3, static_cast<int>(static_cast<long long>(k) & 3)};
  return true;
}

// sin(r + t) and cos(r + t): the tail is below an ulp of r, so low-order forms of the
// derivatives suffice for it.
long double sin_of(const Reduced &v) { return std::sin(v.r) + v.t * (1 - 0.5L * v.r * v.r); }
long double cos_of(const Reduced &v) { return std::cos(v.r) - v.t * v.r; }

// sin(k pi/2 + y) by quadrant, given sin(y) and cos(y).
long double by_quadrant(int q, long double s, long double c) {
  const long double v = (q & 1) ? c : s;
  return (q & 2) ? -v : v;
}

}  // namespace

long double sin_fast(long double x) {
  Reduced v;
  if (!reduce(x, v)) return std::sin(x);
  return (v.quadrant & 1) ? by_quadrant(v.quadrant, 0, cos_of(v))
                          : by_quadrant(v.quadrant, sin_of(v), 0);
}

long double tan_fast(long double x) {
  Reduced v;
  if (!reduce(x, v)) return std::tan(x);
  // tan(r + t) to first order in t; an odd quadrant turns it into -cot.
  const long double t0 = std::tan(v.r);
  const long double t = t0 + v.t * (1 + t0 * t0);
  return (v.quadrant & 1) ? -1 / t : t;
}

SinCos sin_cos_fast(long double x) {
  Reduced v;
  if (!reduce(x, v)) return {std::sin(x), std::cos(x)};
  const long double s = sin_of(v), c = cos_of(v);
  return {by_quadrant(v.quadrant, s, c), by_quadrant((v.quadrant + 1) & 3, s, c)};
}

}  // namespace kx::math
