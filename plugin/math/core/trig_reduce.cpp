#include "trig_reduce.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "extended_pair.h"
#include "fast_round.h"

namespace kx::math {
namespace {

// pi/2 in three pieces: the first two have 44 significant bits, so k times either is exact for
// k < 2^20; the third carries the next 64 bits.
constexpr long double kHalfPi1 = 0xc90fdaa221600000p-63L;
constexpr long double kHalfPi2 = 0x8c234c4c66200000p-107L;
constexpr long double kHalfPi3 = 0x8b80dc1cd129024ep-151L;
// k only has to be near x 2/pi (the polynomials reach a little past pi/4), so a double will do.
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr long double kReduceLimit = 0x1.8p20L;  // keeps k = x 2/pi below 2^20
// Arguments below this take the polynomials directly (a double loads faster than an extended).
constexpr double kDirect = 0.78;

// x = k pi/2 + r + t with |r| <= about pi/4 and t below an ulp of r; quadrant = k mod 4.
// False when the run-time should take x: small, large or non-finite arguments, and the rare
// points so close to a multiple of pi/2 that the remainder would keep too few exact bits.
struct Reduced {
  long double r, t;
  int quadrant;
};

bool reduce(long double x, Reduced &out) {
  const long double ax = std::fabs(x);
  if (!(ax > kDirect && ax < kReduceLimit)) return false;
  const long double shifted = x * kTwoOverPi + kRoundShift;
  const long double k = shifted - kRoundShift;
  // k mod 4 from the low mantissa bits of the shifted value (two's complement below zero):
  // converting k to an integer would reload the x87 control word, and comparisons would branch
  // unpredictably.
  uint64_t mantissa;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  const int quadrant = static_cast<int>(mantissa & 3);
  long double e2 = 0, e3 = 0;
  const long double r2 = two_sum(x - k * kHalfPi1, -(k * kHalfPi2), e2);  // both terms exact
  const long double r = two_sum(r2, -(k * kHalfPi3), e3);
  if (std::fabs(r) < 0x1p-66L) return false;
  out = {r, e2 + e3, quadrant};
  return true;
}

// Polynomials of sin and cos on |r| <= pi/4 + 0.001 (Chebyshev fits by mpmath, relative error
// below 2^-67), evaluated in Estrin's form so that the products overlap. Cheaper than the
// run-time's sinl and cosl, which serve every argument size.
// The coefficients from the third on enter below 2^-66 of the result once rounded to double,
// and a double operand loads several times faster than an extended one.
constexpr long double kSinC0 = -0.1666666666666666666548692L;
constexpr long double kSinC1 = 0.008333333333333331463784426L;
constexpr double kSinC[] = {
    -0.0001984126984126500385929285, 0.000002755731921929169582391169,
    -2.505210621597887260255386e-8,  1.605852901196085676422059e-10,
    -7.586543634101902883446398e-13,
};
constexpr long double kCosC0 = 0.04166666666666666666601084L;
constexpr long double kCosC1 = -0.001388888888888888784959477L;
constexpr double kCosC[] = {
    0.00002480158730158461246552257, -0.0000002755731922137643192350633,
    2.087675578192419719166161e-9,   -1.147045943815582596723301e-11,
    4.745786567865212921843457e-14,
};

long double estrin6(long double c0, long double c1, const double (&c)[5], long double z) {
  const long double z2 = z * z, z4 = z2 * z2;
  return (c0 + c1 * z) + z2 * (c[0] + c[1] * z) + z4 * ((c[2] + c[3] * z) + z2 * c[4]);
}

long double sin_poly(long double r) {
  const long double z = r * r;
  return r + r * z * estrin6(kSinC0, kSinC1, kSinC, z);
}

long double cos_poly(long double r) {
  const long double z = r * r;
  return (1 - 0.5L * z) + z * z * estrin6(kCosC0, kCosC1, kCosC, z);
}

// sin(r + t) and cos(r + t): the tail is below an ulp of r, so low-order forms of the
// derivatives suffice for it.
long double sin_of(const Reduced &v) { return sin_poly(v.r) + v.t * (1 - 0.5L * v.r * v.r); }
long double cos_of(const Reduced &v) { return cos_poly(v.r) - v.t * v.r; }

// sin(k pi/2 + y) by quadrant, given sin(y) and cos(y).
long double by_quadrant(int q, long double s, long double c) {
  const long double v = (q & 1) ? c : s;
  return (q & 2) ? -v : v;
}

// Tails of sin and cos for sin_cos_pair, one degree higher: (sin r - r)/r^3 and
// (cos r - 1 + r^2/2)/r^4 as polynomials in r^2 on the same interval (Chebyshev fits by mpmath,
// relative errors 2^-74 and 2^-77), highest power first.
constexpr long double kSinTail[] = {
    2.791192918501204038720005e-15L,   -7.646960321812527160833844e-13L,
    1.605904277300917058462125e-10L,   -2.505210838235885582745629e-8L,
    0.000002755731922398103864325417L, -0.0001984126984126983751953195L,
    0.008333333333333333332228982L,    -0.1666666666666666666666613L,
};
constexpr long double kCosTail[] = {
    -1.551785309834322108913576e-16L,    4.779375584446599163677911e-14L,
    -1.147074506557200706942843e-11L,    2.087675698632589437119756e-9L,
    -0.0000002755731922398346338891461L, 0.00002480158730158729971115433L,
    -0.001388888888888888888833642L,     0.0416666666666666666666664L,
};

template <std::size_t N>
long double horner(const long double (&c)[N], long double z) {
  long double p = c[0];
  for (std::size_t i = 1; i < N; ++i) p = p * z + c[i];
  return p;
}

}  // namespace

long double sin_fast(long double x) {
  if (std::fabs(x) <= kDirect) return sin_poly(x);
  Reduced v;
  if (!reduce(x, v)) return std::sin(x);
  return (v.quadrant & 1) ? by_quadrant(v.quadrant, 0, cos_of(v))
                          : by_quadrant(v.quadrant, sin_of(v), 0);
}

long double sin_over_x(long double x) {
  if (std::fabs(x) <= kDirect) {  // sin(0)/0 = 1 included
    const long double z = x * x;
    return 1 + z * estrin6(kSinC0, kSinC1, kSinC, z);
  }
  // The reciprocal does not wait for the sine, so its division overlaps the reduction; the
  // extra rounding stays far below a double's.
  const long double inv = 1 / x;
  Reduced v;
  if (!reduce(x, v)) return std::isinf(x) ? 0 : std::sin(x) / x;
  return inv * ((v.quadrant & 1) ? by_quadrant(v.quadrant, 0, cos_of(v))
                                 : by_quadrant(v.quadrant, sin_of(v), 0));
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
  if (std::fabs(x) <= kDirect) return {sin_poly(x), cos_poly(x)};
  Reduced v;
  if (!reduce(x, v)) return {std::sin(x), std::cos(x)};
  const long double s = sin_of(v), c = cos_of(v);
  return {by_quadrant(v.quadrant, s, c), by_quadrant((v.quadrant + 1) & 3, s, c)};
}

bool sin_cos_pair(long double x, ExtPair &sin, ExtPair &cos) {
  Reduced v;
  if (!reduce(x, v)) return false;
  // r + t = x - k pi/2; r^2 exactly as z.hi + z.lo. Only the leading terms r and 1 - r^2/2
  // need the second part; the rest lands below 2^-67 of the result.
  const long double r = v.r, t = v.t;
  const ExtPair z = two_product(r, r);
  const long double s_tail =
      r * z.hi * horner(kSinTail, z.hi) + t * (1 - 0.5L * z.hi) - r * z.lo * (1.0L / 6);
  const ExtPair s = normalised(r, s_tail);
  long double err;
  const long double one_minus = two_sum(1, -0.5L * z.hi, err);
  const ExtPair c =
      normalised(one_minus, err - 0.5L * z.lo + z.hi * z.hi * horner(kCosTail, z.hi) - t * r);
  switch (v.quadrant) {
    case 0:
      sin = s, cos = c;
      break;
    case 1:
      sin = c, cos = -s;
      break;
    case 2:
      sin = -s, cos = -c;
      break;
    default:
      sin = -c, cos = s;
      break;
  }
  return true;
}

}  // namespace kx::math
