#include "sinc.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "bessel.h"
#include "fast_round.h"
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

// e^a for 1 <= a <= 11356: a = (32 m + j) ln2/32 + r with |r| <= ln2/64 (Cody-Waite, ln2/32
// in two parts so that k ln2/32 is exact for k < 2^20), e^a = 2^m 2^(j/32) e^r with a table of
// 2^(j/32) and a degree-8 polynomial (the first left-out term is below 2^-70). The run-time's
// expl costs about three times as much.
constexpr long double kExpTable[32] = {
    1.0L,
    1.02189714865411667823448L,
    1.044273782427413840321966L,
    1.067140400676823618169521L,
    1.090507732665257659207011L,
    1.114386742595892536308813L,
    1.13878863475669165370383L,
    1.163724858777577513813574L,
    1.1892071150027210667175L,
    1.21524735998046887811652L,
    1.241857812073484048593677L,
    1.269050957191733222554419L,
    1.296839554651009665933754L,
    1.325236643159741294629537L,
    1.354255546936892728298015L,
    1.38390988196383195487266L,
    1.414213562373095048801689L,
    1.445180806977046620037006L,
    1.476826145939499311386907L,
    1.50916442759342273976602L,
    1.542210825407940823612292L,
    1.57598084510788648645527L,
    1.610490331949254308179521L,
    1.645755478153964844518757L,
    1.681792830507429086062251L,
    1.718619298122477915629344L,
    1.756252160373299483112161L,
    1.794709075003107186427703L,
    1.834008086409342463487083L,
    1.874167634110299901329999L,
    1.915206561397147293872611L,
    1.957144124175400269018322L,
};
constexpr long double kLn2Over32Hi = 0.0216608493924965728183451574296L;  // 43 bits
constexpr long double kLn2Over32Lo = 1.718100943346365992097647e-15L;
constexpr long double k32OverLn2 = 46.16624130844682903551759L;

// 2^m as an extended value, built from its fields: for -16382 <= m <= 16383.
long double two_to(int64_t m) {
  struct {
    uint64_t mantissa;
    uint16_t exponent;
  } bits{uint64_t{1} << 63, static_cast<uint16_t>(16383 + m)};
  long double v;
  std::memcpy(&v, &bits, 10);
  return v;
}

long double exp_moderate(long double a) {
  const long double shifted = a * k32OverLn2 + kRoundShift;
  uint64_t mantissa;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  const int64_t k = static_cast<int64_t>(mantissa - (uint64_t{3} << 62));  // the rounded integer
  const long double kk = shifted - kRoundShift;
  const long double r = (a - kk * kLn2Over32Hi) - kk * kLn2Over32Lo;
  const long double r2 = r * r, r4 = r2 * r2;
  // e^r = 1 + r + r^2/2 + ... + r^8/8!, in Estrin's form.
  const long double p = (1 + r) +
                        r2 * ((0.5L + r * (1.0L / 6)) + r2 * (1.0L / 24 + r * (1.0L / 120))) +
                        r4 * r4 * (1.0L / 40320) + r4 * r2 * ((1.0L / 720) + r * (1.0L / 5040));
  return two_to(k >> 5) * (kExpTable[k & 31] * p);
}

// sinh(x)/x on |x| < 1 by a polynomial in x^2 (a Chebyshev fit by mpmath, relative error below
// 2^-71), in Estrin's form; above, from one exponential. Both cheaper than the run-time's sinhl.
constexpr long double kSinhC[] = {
    0.1666666666666666666664134L,    0.008333333333333333365751855L,
    0.0001984126984126977319738815L, 0.000002755731922404033859821398L,
    2.505210836405804075133832e-8L,  1.605904839635056164040228e-10L,
    7.646625361656657656308717e-13L, 2.844526416989528563250368e-15L,
};
constexpr long double kExpModerateMax = 11356;  // beyond, sinhl (and its ERANGE) decides
constexpr long double kNoReciprocal = 23;       // e^-2a below 2^-66

long double sinh_over_x(long double x) {
  const long double a = std::fabs(x);
  if (a < 1) {
    const long double z = x * x, z2 = z * z, z4 = z2 * z2;
    const long double p = (kSinhC[0] + kSinhC[1] * z) + z2 * (kSinhC[2] + kSinhC[3] * z) +
                          z4 * ((kSinhC[4] + kSinhC[5] * z) + z2 * (kSinhC[6] + kSinhC[7] * z));
    return 1 + z * p;
  }
  if (a > kExpModerateMax) return std::sinh(a) / a;
  const long double e = exp_moderate(a);
  return a < kNoReciprocal ? (0.5L * e - 0.5L / e) / a : 0.5L * e / a;
}

}  // namespace

long double sinc(long double x) { return sin_over_x_double(x); }

long double sinhc(long double x) {
  // sinh(x)/x is even and grows without bound; an overflowing sinh is an overflowing result.
  if (std::isinf(x)) return kInf;
  if (std::isnan(x)) return x;
  const long double q = sinh_over_x(x);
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
