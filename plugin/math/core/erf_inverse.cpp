#include "erf_inverse.h"

#include <cmath>
#include <limits>

#include "cephes_tables.h"
#include "poly_eval.h"

namespace kx::math {

namespace {
constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kOneMinusExpM2 = 0.864664716763387308106L;  // 1 - e^-2
constexpr long double kExpM2 = 0.135335283236612691894L;          // e^-2
constexpr long double kSqrt2Pi = 2.50662827463100050242L;
constexpr long double kInvSqrt2 = 0.707106781186547524401L;
constexpr long double kTwoOverSqrtPi = 1.12837916709551257390L;
constexpr double kErfInvSmall = 1e-7;

// The central form, on d = y - 1/2 for e^-2 < y < 1 - e^-2.
long double quantile_central(long double d) {
  using namespace cephes;
  const long double d2 = d * d;
  const long double x = d + d * (d2 * poly_eval(d2, ndtri_P0) / poly_eval_monic(d2, ndtri_Q0));
  return x * kSqrt2Pi;
}

}  // namespace

long double normal_quantile(long double y) {
  using namespace cephes;
  if (y == 0) return -kInf;
  if (y == 1) return kInf;
  if (!(y >= 0 && y <= 1)) return std::numeric_limits<long double>::quiet_NaN();

  bool negate = true;
  if (y > kOneMinusExpM2) {
    y = 1 - y;
    negate = false;
  }
  if (y > kExpM2) return quantile_central(y - 0.5L);
  const long double L = std::log(y);
  const long double x = std::sqrt(-2 * L);
  const long double x0 = x - std::log(x) / x;
  const long double z = 1 / x;
  const long double x1 = L > -32 ? z * poly_eval(z, ndtri_P1) / poly_eval_monic(z, ndtri_Q1)
                                 : z * poly_eval(z, ndtri_P2) / poly_eval_monic(z, ndtri_Q2);
  const long double r = x0 - x1;
  return negate ? -r : r;
}

long double erfc_inv(long double x) {
  if (x <= 0) return kInf;
  if (x >= 2) return -kInf;
  return -(normal_quantile(x * 0.5L) * kInvSqrt2);
}

long double erf_inv(long double x) {
  if (std::fabs(x) < kErfInvSmall) return x / kTwoOverSqrtPi;
  if (x <= -1) return -kInf;
  if (x >= 1) return kInf;
  // In the central range the quantile only needs (x + 1)/2 - 1/2, which is x/2 exactly; forming
  // (x + 1)/2 first would round away the low digits of a small x.
  const long double d = x * 0.5L;
  if (d > kExpM2 - 0.5L && d < 0.5L - kExpM2) return quantile_central(d) * kInvSqrt2;
  return normal_quantile((x + 1) * 0.5L) * kInvSqrt2;
}

}  // namespace kx::math
