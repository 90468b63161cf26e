// K0 and K1 below x = 24.75 from tabulated polynomials (the power series about 0 below 1.75,
// Taylor expansions about x0 = 2, 2.5, ... above), and the integer orders from them by the
// upward recurrence: Temme's series and Steed's fraction cost several times as much there, and
// so do Taylor coefficients formed from Bessel's equation at every call.
#include <cmath>

#include "bessel_k_tables.h"
#include "bessel_methods.h"

namespace kx::math::bessel_detail {

namespace {

// sum c_k z^k, lowest power first, by Horner's rule on the odd and even powers apart (two
// independent chains of half the length).
template <int N>
long double poly_split(const long double (&c)[N], int terms, long double z, long double z2) {
  long double even = 0, odd = 0;
  int k = terms - 1;
  if (k % 2 == 0) even = c[k--];
  for (; k >= 1; k -= 2) {
    odd = odd * z2 + c[k];
    even = even * z2 + c[k - 1];
  }
  return even + z * odd;
}

}  // namespace

bool k01_tabulated(long double x, long double &k0, long double &k1) {
  if (!(x > 0 && x < kTaylorHigh)) return false;
  if (x < kKSeriesHigh) {
    const long double h = x / 2, z = h * h, z2 = z * z, log_h = std::log(h);
    const KSeries &c = kKSeries;
    const long double i0 = poly_split(c.i0, kKSeriesTerms, z, z2);
    const long double s0 = poly_split(c.s0, kKSeriesTerms, z, z2);
    const long double i1 = poly_split(c.i1, kKSeriesTerms, z, z2);
    const long double s1 = poly_split(c.s1, kKSeriesTerms, z, z2);
    k0 = s0 - log_h * i0;
    k1 = 1 / x + h * (log_h * i1 - 0.5L * s1);
    return true;
  }
  // The centre nearest x; a double suffices for the index (converting an extended value to an
  // integer reloads the x87 control word), and d stays within 1/4 of it but for a rounding.
  const int i = static_cast<int>(static_cast<double>((x - kKTaylorFirst) / kKTaylorStep + 0.5L));
  const long double d = x - (kKTaylorFirst + kKTaylorStep * i);  // exact
  const long double d2 = d * d;
  const KTaylorCentre &c = kKTaylor[i];
  k0 = poly_split(c.k0, c.terms, d, d2);
  k1 = poly_split(c.k1, c.terms, d, d2);
  return true;
}

bool k_integer_tabulated(long double nu, long double x, long double &out) {
  if (nu != std::floor(nu) || nu > kTaylorMaxOrder) return false;
  long double f0, f1;
  if (!k01_tabulated(x, f0, f1)) return false;
  if (nu == 0) {
    out = f0;
    return true;
  }
  // Stable upward: K grows with the order. K has no zeros, so the one rounding of 2/x shared by
  // every step only shifts x by a relative 2^-64.
  const long double two_over_x = 2 / x;
  for (long double k = 1; k < nu; k += 1) {
    const long double next = k * two_over_x * f1 + f0;
    f0 = f1;
    f1 = next;
    if (f1 > 0x1p1100L) break;  // past the double range it only grows
  }
  out = f1;
  return true;
}

}  // namespace kx::math::bessel_detail
