#include "sinh_kernel.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kx::math {
namespace {

// 2^(j/32), j = 0..31.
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

// k = a 32/ln2 rounded need only be near: a double product serves, and the rounding shift in
// double arithmetic gives it without storing an extended value (slow to reload on some
// processors).
constexpr double k32OverLn2 = 0x1.71547652b82fep+5;
constexpr double kShift52 = 0x1.8p52;

// 2^m for -1022 <= m <= 1023.
double two_to_double(int64_t m) {
  const uint64_t bits = static_cast<uint64_t>(1023 + m) << 52;
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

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

// ---- the doubles 1 <= a <= 700 ----
//
// a = k ln2/32 + r with |r| <= ln2/64, k = 32 m + j, and e^(+-a) = 2^(+-m) 2^(+-j/32) e^(+-r).
// In double arithmetic: r = rh + rl, exact to about 2^-110 (ln2/32 in three pieces, the first
// two with 37 bits so that k < 2^16 times either is exact); 2^(j/32) = th + tl; and
// e^(+-r) = 1 +- rh + s+- with s+- = +-rl + rh rl + E(rh) +- O(rh), E and O the even and odd
// parts of e^r - 1 - r. With P = 2^m th and M the same for -k,
//   e^a - e^-a = (P - M) + (P + M) rh + [P s+ + 2^m tl (1 + rh)] - [M s- + 2^m' tl' (1 - rh)],
// whose first two terms are formed in extended precision and the bracket, below 2^-13 of the
// result, in double. The result is good to about 2^-63 relative: once rounded to double it is
// correctly rounded but for values within 2^-9 ULP of a halfway point.
static_assert(FLT_EVAL_METHOD == 0,
              "the double kernel relies on double operations rounding to double");

constexpr double kMinusNegligible = 40;
constexpr double kLn2Over32_1 = 0x1.62e42fefcp-6;
constexpr double kLn2Over32_2 = -0x1.c610ca86cp-42;
constexpr double kLn2Over32_3 = -0x1.c4c67fc0d0951p-81;

struct ExpPairs {
  double hi[32], lo[32];
};
constexpr ExpPairs make_exp_pairs() {
  ExpPairs t{};
  for (int j = 0; j < 32; ++j) {
    t.hi[j] = static_cast<double>(kExpTable[j]);
    t.lo[j] = static_cast<double>(kExpTable[j] - t.hi[j]);
  }
  return t;
}
constexpr ExpPairs kExpPairs = make_exp_pairs();

long double sinh_over_x_moderate(double a) {
  const long double half_inv = 0.5L / static_cast<long double>(a);
  const double kd = (a * k32OverLn2 + kShift52) - kShift52;
  const int64_t k = static_cast<int64_t>(kd);
  const double r1 = a - kd * kLn2Over32_1;  // exact, and so is kd * kLn2Over32_2
  const double c2 = kd * kLn2Over32_2;
  const double rh = r1 - c2;  // with its rounding error (two-sum)
  const double back = rh - r1;
  const double rl = ((r1 - (rh - back)) + (-c2 - back)) - kd * kLn2Over32_3;
  // E and O up to r^8/8!: the first term left out, r^9/9!, is below 2^-77.
  const double z = rh * rh, z2 = z * z;
  const double even = z * (0.5 + z * (1.0 / 24)) + z2 * z * (1.0 / 720 + z * (1.0 / 40320));
  const double odd = rh * z * ((1.0 / 6 + z * (1.0 / 120)) + z2 * (1.0 / 5040));
  const double cross = rh * rl;
  const double s_plus = (rl + cross) + (even + odd);
  const double s_minus = (cross - rl) + (even - odd);
  const int64_t j = k & 31, m = k >> 5, jn = -k & 31, mn = -k >> 5;
  // Past 40, e^-a is below 2^-115 of e^a; leaving it out also keeps its low parts from
  // becoming subnormal near 700 (slow on many processors).
  const double scale_p = two_to_double(m), scale_m = a < kMinusNegligible ? two_to_double(mn) : 0;
  const double p = scale_p * kExpPairs.hi[j], mm = scale_m * kExpPairs.hi[jn];
  const double tail = (p * s_plus + (scale_p * kExpPairs.lo[j]) * (1 + rh)) -
                      (mm * s_minus + (scale_m * kExpPairs.lo[jn]) * (1 - rh));
  const long double pl = p, ml = mm;
  return half_inv * ((pl - ml) + ((pl + ml) * rh + tail));
}

// ---- extended arguments and 700 < a <= 11356 ----
//
// The same reduction in extended arithmetic (ln2/32 in two parts, k ln2/32 exact for k < 2^20),
// with e^(+-r) = E +- O from one polynomial (the first term left out, r^9/9!, is below 2^-77)
// and S+- = 2^(+-m) 2^(+-j/32): sinh a = ((S+ - S-) E + (S+ + S-) O)/2.
constexpr long double kLn2Over32Hi = 0.0216608493924965728183451574296L;  // 43 bits
constexpr long double kLn2Over32Lo = 1.718100943346365992097647e-15L;
constexpr long double kExtendedScaleMax = 700;  // below, 2^(+-m) are doubles (quicker loaded)

long double sinh_over_x_extended(long double a) {
  const long double half_inv = 0.5L / a;
  const double kd = (static_cast<double>(a) * k32OverLn2 + kShift52) - kShift52;
  const int64_t k = static_cast<int64_t>(kd);
  const long double kk = kd;
  const long double r = (a - kk * kLn2Over32Hi) - kk * kLn2Over32Lo;
  // Past the first two, the coefficients enter below 2^-70 of E once rounded to double.
  const long double r2 = r * r, r4 = r2 * r2;
  const long double even =
      (1 + 0.5L * r2) + r4 * ((1.0 / 24 + r2 * (1.0 / 720)) + r4 * (1.0 / 40320));
  const long double odd = r * ((1 + r2 * (1.0L / 6)) + r4 * (1.0 / 120 + r2 * (1.0 / 5040)));
  const int64_t m = k >> 5;  // arithmetic shift: for -k it gives -m - 1 unless j = 0
  if (a > kExtendedScaleMax) {
    // e^-a is far below the last bit of e^a.
    return half_inv * (two_to(m) * (kExpTable[k & 31] * (even + odd)));
  }
  const int64_t neg = -k;
  const long double plus = two_to_double(m) * kExpTable[k & 31];
  const long double minus = two_to_double(neg >> 5) * kExpTable[neg & 31];
  return half_inv * ((plus - minus) * even + (plus + minus) * odd);
}

// ---- |x| < 1 ----
//
// A polynomial in x^2 (a Chebyshev fit by mpmath, relative error below 2^-71) in Estrin's form.
// From the third on, its coefficients enter below 2^-65 of the result once rounded to double;
// below 2^-10 the terms from the third on are below 2^-72 of it.
constexpr long double kSinhC0 = 0.1666666666666666666664134L;
constexpr long double kSinhC1 = 0.008333333333333333365751855L;
constexpr double kSinhC[] = {
    0.0001984126984126977319738815, 0.000002755731922404033859821398,
    2.505210836405804075133832e-8,  1.605904839635056164040228e-10,
    7.646625361656657656308717e-13, 2.844526416989528563250368e-15,
};
constexpr long double kSinhSmall = 0x1p-10L;

long double sinh_over_x_small(long double x) {
  const long double z = x * x;
  if (std::fabs(x) < kSinhSmall) return 1 + z * (kSinhC0 + z * kSinhC1);
  const long double z2 = z * z, z4 = z2 * z2;
  const long double p = (kSinhC0 + kSinhC1 * z) + z2 * (kSinhC[0] + kSinhC[1] * z) +
                        z4 * ((kSinhC[2] + kSinhC[3] * z) + z2 * (kSinhC[4] + kSinhC[5] * z));
  return 1 + z * p;
}

}  // namespace

long double sinh_over_x(long double x) {
  const long double a = std::fabs(x);
  return a < 1 ? sinh_over_x_small(x) : sinh_over_x_extended(a);
}

long double sinh_over_x_double(double x) {
  const double a = std::fabs(x);
  return a < 1 ? sinh_over_x_small(x) : sinh_over_x_moderate(a);
}

}  // namespace kx::math
