/*
 * Evaluates Dawson's integral by folding x to its absolute value, choosing a rational
 * approximation by range and putting the sign back, since the function is odd.
 */
#include "dawson.h"

#include "cephes_tables.h"
#include "poly_eval.h"

namespace kx::math {

long double dawson(long double x) {
  using namespace cephes;
  long double sign = 1;
  if (x < 0) {
    x = -x;
    sign = -1;
  }
  const long double x2 = x * x;
  if (x < 3.25L) return sign * x * poly_eval(x2, dawsn_AN) / poly_eval(x2, dawsn_AD);

  // From 3.25 up the fits correct the leading term 1/(2x), which is halved only at the return.
  const long double w = 1 / x2;
  long double y;
  if (x < 6.25L) {
    y = 1 / x + w * poly_eval(w, dawsn_BN) / (poly_eval_monic(w, dawsn_BD) * x);
  } else if (x <= 1e9L) {
    y = 1 / x + w * poly_eval(w, dawsn_CN) / (poly_eval_monic(w, dawsn_CD) * x);
  } else {
    y = 1 / x;  // NaN arrives here too and stays NaN
  }
  return sign * 0.5L * y;
}

}  // namespace kx::math
