// Methods behind the cylindrical Bessel cores, each for an order nu >= 0 and x > 0. They work
// to the extended precision (stop tolerances of one unit of the 64-bit mantissa), so that the
// double results keep their last bit.
#pragma once

#include "extended_pair.h"
#include "trig_reduce.h"

namespace kx::math::bessel_detail {

using kx::math::SinCos;

// Stop tolerance of every sum and continued fraction.
inline constexpr long double kEps = 0x1p-64L;

// Hankel's large-argument expansions. False when the expansion cannot reach full precision at
// this x and order (its terms start to grow first, or cancel by more than a few bits).
bool hankel_jy(long double nu, long double x, long double &j, long double &y);
bool hankel_i(long double nu, long double x, long double &i);

// For orders below x where the expansion itself falls short: the expansion at the fractional
// order and the next, then the upward recurrence (stable for orders below x). Steed's fraction
// for J'/J loses accuracy in proportion to x there (1e-13 relative at J_50(312)).
bool hankel_upward_jy(long double nu, long double x, long double &j, long double &y);
bool hankel_k(long double nu, long double x, long double &k);

// As hankel_upward_jy for integer orders up to kPairMaxOrder, J (or Y) alone, with the starting
// values and the recurrence carried in pairs of extended numbers: next to a zero the plain one
// keeps only an absolute error of a few units of the extended mantissa times the amplitude.
inline constexpr long double kPairMaxOrder = 1000;
bool hankel_upward_pair(bool is_y, long double nu, long double x, long double &out);

// J or Y of integer order n from orders 0 and 1 by the upward recurrence, all in pairs.
ExtPair upward_pair(ExtPair order0, ExtPair order1, long double n, long double x);

// sin and cos of (nu/2 + 1/4) pi, exact for the quarter multiples of integer orders.
SinCos phase_shift(long double nu);

// Debye's expansions for large orders, away from the turning point x = nu: false where their
// terms stop shrinking before full precision (within about nu^(2/3) of it for large nu).
bool debye_jy(long double nu, long double x, long double &j, long double &y);

// J or Y of order 0 or 1 next to one of its zeros below 25, by a Taylor series about the zero;
// false elsewhere.
bool near_zero_jy(bool is_y, long double nu, long double x, long double &out);

// Orders 0 and 1 of J or Y from Taylor expansions about the points of a table, for
// kTaylorLow <= x < kTaylorHigh; false elsewhere.
enum class Kind { j, y };
inline constexpr long double kTaylorLow = 1.75L, kTaylorHigh = 24.75L;
bool taylor_order01(Kind kind, long double x, long double &f0, long double &f1);

// J (for orders below x) or Y of integer orders up to kTaylorMaxOrder from those by the upward
// recurrence; false elsewhere.
inline constexpr long double kTaylorMaxOrder = 1000;
bool taylor_upward(Kind kind, long double nu, long double x, long double &out);

// K0 and K1 for 0 < x < kTaylorHigh from tabulated polynomials; false elsewhere.
bool k01_tabulated(long double x, long double &k0, long double &k1);

// K of integer orders up to kTaylorMaxOrder from those by the upward recurrence; false
// elsewhere.
bool k_integer_tabulated(long double nu, long double x, long double &out);

// Steed's method: the continued fraction for J'/J, Temme's series for Y (x < 2) or the complex
// continued fraction for (J' + iY')/(J + iY) (x >= 2), the Wronskian, and the recurrences in
// the order. Valid at every x > 0; the work grows with x and with nu - x. False when the work
// would exceed a fixed bound (orders and arguments both in the millions and more).
struct JY {
  long double j, y;
};
// With want_j false, out.j may be left meaningless where that saves work.
bool steed_jy(long double nu, long double x, JY &out, bool want_j = true);

// The same for K (and I through the Wronskian), Temme's series below x = 2 and Steed's
// continued fraction above.
bool steed_k(long double nu, long double x, long double &k);

// 1/Gamma(1 + mu) and 1/Gamma(1 - mu) with Temme's gamma1, gamma2 for |mu| <= 1/2.
struct TemmeGammas {
  long double gam1, gam2, gampl, gammi;
};
TemmeGammas temme_gammas(long double mu);

}  // namespace kx::math::bessel_detail
