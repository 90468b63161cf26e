#include "polygamma.h"

#include <cmath>

#include "digamma.h"
#include "zeta.h"

namespace kx::math {

long double polygamma(int n, long double x) {
  if (n < 0) return std::lgamma(x);
  if (n == 0) return digamma(x);
  const long double ln = n;  // n + 1 must not be formed in int: n may be INT_MAX
  const long double r = hurwitz_zeta(ln + 1, x) * std::tgamma(ln + 1);
  return n % 2 == 0 ? -r : r;
}

}  // namespace kx::math
