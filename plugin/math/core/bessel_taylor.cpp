// Orders 0 and 1 of J and Y for 1.75 <= x < 24.75 from Taylor expansions about tabulated
// points, and integer orders from them by the recurrence: the continued fractions of Steed's
// method cost several times as much here (about a hundred steps just above x = 2).
#include <cmath>

#include "bessel_methods.h"
#include "bessel_taylor_table.h"

namespace kx::math::bessel_detail {

namespace {

constexpr int kMaxTerms = 64;

// 1/((k + 1)(k + 2)) for the coefficient recurrence, so that it needs no division.
constexpr auto kInvSteps = [] {
  struct {
    long double v[kMaxTerms];
  } t{};
  for (int k = 0; k < kMaxTerms; ++k) t.v[k] = 1.0L / ((k + 1.0L) * (k + 2.0L));
  return t;
}();

}  // namespace

bool taylor_order01(Kind kind, long double x, long double &f0, long double &f1) {
  if (!(x >= kTaylorLow && x < kTaylorHigh)) return false;
  const int i = static_cast<int>(std::nearbyint((x - kTaylorFirst) / kTaylorStep));
  const long double x0 = kTaylorFirst + kTaylorStep * i;
  const long double d = x - x0;  // exact: x0 is a multiple of 1/2 within 1/4 of x
  const TaylorCentre &c = kTaylorTable[i];
  // y(x0 + d) = sum c_k d^k with y' = -(order 1) for both kinds. Bessel's equation of order 0
  // gives x0^2 (k+1)(k+2) c_(k+2) = -[x0 (k+1)(2k+1) c_(k+1) + (k^2 + x0^2) c_k
  //                                   + 2 x0 c_(k-1) + c_(k-2)].
  long double cm2 = 0, cm1 = 0;
  long double ck = kind == Kind::j ? c.j0 : c.y0, ck1 = kind == Kind::j ? -c.j1 : -c.y1;
  const long double x02 = x0 * x0, two_x0 = 2 * x0;
  const long double inv_x02 = 1 / x02;
  const long double bound = 0x1p-70L * (std::fabs(ck) + std::fabs(ck1));
  long double sum = ck + ck1 * d, deriv = ck1, power = d;  // power = d^(k+1)
  for (int k = 0; k < kMaxTerms; ++k) {
    const long double kk = k;
    const long double next =
        -(x0 * (kk + 1) * (2 * kk + 1) * ck1 + (kk * kk + x02) * ck + two_x0 * cm1 + cm2) *
        (inv_x02 * kInvSteps.v[k]);
    cm2 = cm1;
    cm1 = ck;
    ck = ck1;
    ck1 = next;
    deriv += (kk + 2) * next * power;  // d/dd of c_(k+2) d^(k+2)
    power *= d;
    const long double term = next * power;
    sum += term;
    if (std::fabs(term) * (kk + 2) <= bound * std::fabs(d) || d == 0) {
      f0 = sum;
      f1 = -deriv;
      return true;
    }
  }
  return false;
}

namespace {

// p times an exactly representable s, and p over one.
ExtPair scaled(ExtPair p, long double s) {
  const ExtPair t = two_product(p.hi, s);
  return normalised(t.hi, t.lo + p.lo * s);
}

ExtPair divided(ExtPair p, long double s) {
  const long double q = p.hi / s;
  const ExtPair back = two_product(q, s);
  return normalised(q, (((p.hi - back.hi) - back.lo) + p.lo) / s);
}

// As taylor_order01 for J or Y, in pairs from the pairs of the table: next to a zero of the
// order n reached by the recurrence, the plain sum's absolute error (a few units of the
// extended mantissa times the amplitude) is many ULPs of the result. Every factor of the
// coefficient recurrence is exact (x0 is a multiple of 1/2).
bool taylor_order01_pair(Kind kind, long double x, ExtPair &f0, ExtPair &f1) {
  if (!(x >= kTaylorLow && x < kTaylorHigh)) return false;
  const int i = static_cast<int>(std::nearbyint((x - kTaylorFirst) / kTaylorStep));
  const long double x0 = kTaylorFirst + kTaylorStep * i, d = x - x0;
  const TaylorPairs &c = kTaylorPairs[i];
  ExtPair cm2{0, 0}, cm1{0, 0};
  ExtPair ck = kind == Kind::j ? ExtPair{c.j0_hi, c.j0_lo} : ExtPair{c.y0_hi, c.y0_lo};
  ExtPair ck1 = kind == Kind::j ? ExtPair{-c.j1_hi, -c.j1_lo} : ExtPair{-c.y1_hi, -c.y1_lo};
  const long double bound = 0x1p-80L * (std::fabs(ck.hi) + std::fabs(ck1.hi));
  ExtPair sum = ck + ck1 * ExtPair{d, 0}, deriv = ck1, power{d, 0};
  for (int k = 0; k < kMaxTerms; ++k) {
    const long double kk = k;
    const ExtPair num = scaled(ck1, x0 * (kk + 1) * (2 * kk + 1)) + scaled(ck, kk * kk + x0 * x0) +
                        scaled(cm1, 2 * x0) + cm2;
    const ExtPair next = -divided(num, x0 * x0 * (kk + 1) * (kk + 2));
    cm2 = cm1;
    cm1 = ck;
    ck = ck1;
    ck1 = next;
    deriv = deriv + scaled(next * power, kk + 2);
    power = scaled(power, d);
    const ExtPair term = next * power;
    sum = sum + term;
    if (std::fabs(term.hi) * (kk + 2) <= bound * std::fabs(d) || d == 0) {
      f0 = sum;
      f1 = -deriv;
      return true;
    }
  }
  return false;
}

// Where the recurrence ends next to a zero of J or Y (the value below 1/16 of the order below
// it, which is near its extreme there), the same in pairs.
constexpr long double kNearZero = 1.0L / 16;

void refine_pair(Kind kind, long double nu, long double x, long double &out) {
  ExtPair f0, f1;
  if (!taylor_order01_pair(kind, x, f0, f1)) return;
  const ExtPair v = upward_pair(f0, f1, nu, x);
  out = v.hi + v.lo;
}

}  // namespace

bool taylor_upward(Kind kind, long double nu, long double x, long double &out) {
  if (nu != std::floor(nu) || nu > kTaylorMaxOrder || (kind == Kind::j && !(nu < x))) return false;
  long double f0, f1;
  if (!taylor_order01(kind, x, f0, f1)) return false;
  if (nu == 0) {
    out = f0;
    if (std::fabs(f0) < kNearZero * std::fabs(f1)) refine_pair(kind, nu, x, out);
    return true;
  }
  // Stable upward: Y grows with the order, and J oscillates while the order stays below x. Each
  // 2k/x is divided afresh (see hankel_upward_jy).
  for (long double k = 1; k < nu; k += 1) {
    const long double next = 2 * k / x * f1 - f0;
    f0 = f1;
    f1 = next;
    if (std::fabs(f1) > 0x1p1100L) break;  // past the double range it only grows
  }
  out = f1;
  if (std::fabs(f1) < kNearZero * std::fabs(f0)) refine_pair(kind, nu, x, out);
  return true;
}

}  // namespace kx::math::bessel_detail
