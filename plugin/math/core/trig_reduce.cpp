#include "trig_reduce.h"

#include <cfloat>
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

// sin(x)/x for |x| <= kDirect, sin(0)/0 = 1 included.
long double sin_over_x_direct(long double x) {
  const long double z = x * x;
  return 1 + z * estrin6(kSinC0, kSinC1, kSinC, z);
}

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

// sin(x)/x for the doubles kDirect < |x| < kReduceLimit in double arithmetic: x87 additions all
// go to one execution port, so the extended path above costs about three times the run-time's
// double sine. Here |x| = n pi/128 + u with |u| <= pi/256, and
// sin|x| = sin(n pi/128) cos u + cos(n pi/128) sin u with the sines and cosines from a table.
// The leading terms and the quotient are formed in extended precision, the small terms in
// double; the result is good to about 2^-62 relative, so that once rounded to double it is
// correctly rounded but for values within 2^-9 ULP of a halfway point.
static_assert(FLT_EVAL_METHOD == 0,
              "the double kernel relies on double operations rounding to double");
struct SinEntry {
  double hi, lo;
};
// sin(j pi/128) for j = 0..64 as hi + lo (mpmath at 60 digits).
constexpr SinEntry kQuarterSines[65] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x1.92155f7a3667ep-6, -0x1.b1d63091a0130p-64},
    {0x1.91f65f10dd814p-5, -0x1.912bd0d569a90p-61},
    {0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59},
    {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60},
    {0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59},
    {0x1.2c8106e8e613ap-3, 0x1.13000a89a11e0p-58},
    {0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57},
    {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57},
    {0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62},
    {0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57},
    {0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56},
    {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56},
    {0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56},
    {0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf620p-62},
    {0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56},
    {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57},
    {0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57},
    {0x1.b5d1009e15cc0p-2, 0x1.5b362cb974183p-57},
    {0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58},
    {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58},
    {0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60},
    {0x1.073879922ffeep-1, -0x1.a5a014347406cp-55},
    {0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55},
    {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55},
    {0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55},
    {0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57},
    {0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56},
    {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57},
    {0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57},
    {0x1.57d69348ceca0p-1, -0x1.75720992bfbb2p-55},
    {0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56},
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
    {0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55},
    {0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56},
    {0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56},
    {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55},
    {0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55},
    {0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55},
    {0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56},
    {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60},
    {0x1.b090a58150200p-1, -0x1.926da300ffccep-55},
    {0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55},
    {0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55},
    {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56},
    {0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58},
    {0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58},
    {0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55},
    {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56},
    {0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55},
    {0x1.e212104f686e5p-1, -0x1.014c76c126527p-55},
    {0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57},
    {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55},
    {0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56},
    {0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56},
    {0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56},
    {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56},
    {0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56},
    {0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55},
    {0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55},
    {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55},
    {0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57},
    {0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57},
    {0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55},
    {0x1.0000000000000p+0, 0x0.0p+0},
};
// sin(n pi/128) for n = 0..255, from the quarter period by symmetry: with the signs in the
// table, one index serves the sine and n + 64 the cosine, with no quadrant logic.
struct SineTable {
  double hi[256], lo[256];  // apart, so that an index scales by 8 in the address
};
constexpr SineTable make_sine_table() {
  SineTable t{};
  for (int n = 0; n < 256; ++n) {
    const int j = n & 63, q = n >> 6;
    const SinEntry v = kQuarterSines[(q & 1) ? 64 - j : j];
    t.hi[n] = (q & 2) ? -v.hi : v.hi;
    t.lo[n] = (q & 2) ? -v.lo : v.lo;
  }
  return t;
}
constexpr SineTable kSines = make_sine_table();
// pi/128 in four pieces (mpmath): the first is a multiple of 2^-32 with 27 bits, the second a
// multiple of 2^-53 with 18, the third a multiple of 2^-79 with 24. k < 2^26 times each is
// exact, and the first two remainders are multiples of 2^-53 below 1, hence exact too; the third
// subtraction keeps its rounding error in u_lo. The fourth piece leaves an error near 2^-107.
constexpr double kPi128_1 = 0x1.921fb54p-6;
constexpr double kPi128_2 = 0x1.10b48p-36;
constexpr double kPi128_3 = -0x1.ee59dap-56;
constexpr double kPi128_4 = 0x1.98a2e03707345p-83;
constexpr double k128OverPi = 0x1.45f306dc9c883p+5;
constexpr double kShift52 = 0x1.8p52;  // adding and removing it rounds a double to an integer
// Next to a multiple of pi, sin x is about u, whose error near 2^-107 must stay below 2^-64 of
// it: the extended path takes the rare arguments this close to a multiple of pi/128.
constexpr double kSmallRemainder = 0x1p-26;
// (sin u - u)/u and cos u - 1 as z (c1 + c2 z + c3 z^2) with z = u^2 on |u| <= pi/256: fitted
// with mpmath by least squares on 40 Chebyshev nodes in z, c1 held at its Taylor value and c3
// refitted after c2 was rounded to double; absolute errors below 2^-72 and 2^-71.
constexpr double kS1 = -0x1.5555555555555p-3, kS2 = 0x1.11111110f32e2p-7,
                 kS3 = -0x1.a0193d33847f6p-13;
constexpr double kC1 = -0.5, kC2 = 0x1.5555555549abbp-5, kC3 = -0x1.6c165c961c68cp-10;

}  // namespace

long double sin_over_x_double(double x) {
  const double ax = std::fabs(x);
  if (ax <= kDirect) return sin_over_x_direct(x);
  if (!(ax < kReduceLimit)) return sin_over_x(x);
  const double shifted = ax * k128OverPi + kShift52;
  const double k = shifted - kShift52;
  uint64_t n;
  std::memcpy(&n, &shifted, sizeof n);                   // k in the low bits
  const double a2 = (ax - k * kPi128_1) - k * kPi128_2;  // exact
  if (std::fabs(a2) < kSmallRemainder) return sin_over_x(x);
  const double c3 = k * kPi128_3;
  const double u = a2 - c3;  // u + (a2 - u) - c3 exact: |a2| > |c3|
  const double u_lo = ((a2 - u) - c3) - k * kPi128_4;

  const std::size_t is = n & 255, ic = (n + 64) & 255;
  const double s_hi = kSines.hi[is], s_lo = kSines.lo[is];
  const double c_hi = kSines.hi[ic], c_lo = kSines.lo[ic];
  const double z = u * u;
  const double sin_m = z * (kS1 + z * (kS2 + z * kS3));  // (sin u - u)/u
  const double cos_m = z * (kC1 + z * (kC2 + z * kC3));  // cos u - 1
  // The small terms: the low parts of the table enter only where they reach 2^-64.
  const double t = (s_lo + (c_lo * u + c_hi * u_lo)) + (s_hi * cos_m + c_hi * u * sin_m);
  return ((static_cast<long double>(c_hi) * u + s_hi) + t) / static_cast<long double>(ax);
}

long double sin_fast(long double x) {
  if (std::fabs(x) <= kDirect) return sin_poly(x);
  Reduced v;
  if (!reduce(x, v)) return std::sin(x);
  return (v.quadrant & 1) ? by_quadrant(v.quadrant, 0, cos_of(v))
                          : by_quadrant(v.quadrant, sin_of(v), 0);
}

long double sin_over_x(long double x) {
  if (std::fabs(x) <= kDirect) return sin_over_x_direct(x);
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
