// Values carried as an unevaluated sum hi + lo of two extended numbers (about 128 bits), for the
// few places where one extended rounding is too coarse. Dekker's product stands in for fma: the
// run-time's extended fma is a software routine costing hundreds of nanoseconds.
#pragma once

namespace kx::math {

struct ExtPair {
  long double hi, lo;
};

// a + b = s + err exactly.
inline long double two_sum(long double a, long double b, long double &err) {
  const long double s = a + b;
  const long double bb = s - a;
  err = (a - (s - bb)) + (b - bb);
  return s;
}

// a * b = p + e exactly (Veltkamp's split at 32 bits).
inline ExtPair two_product(long double a, long double b) {
  constexpr long double kSplit = 4294967297.0L;  // 2^32 + 1
  const long double ca = kSplit * a, cb = kSplit * b;
  const long double ah = ca - (ca - a), al = a - ah;
  const long double bh = cb - (cb - b), bl = b - bh;
  const long double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// hi + lo renormalised so that lo is below half an ulp of hi.
inline ExtPair normalised(long double hi, long double lo) {
  long double err;
  const long double s = two_sum(hi, lo, err);
  return {s, err};
}

inline ExtPair operator+(ExtPair a, ExtPair b) {
  long double err;
  const long double s = two_sum(a.hi, b.hi, err);
  return normalised(s, err + a.lo + b.lo);
}

inline ExtPair operator-(ExtPair a) { return {-a.hi, -a.lo}; }
inline ExtPair operator-(ExtPair a, ExtPair b) { return a + -b; }

inline ExtPair operator*(ExtPair a, ExtPair b) {
  const ExtPair p = two_product(a.hi, b.hi);
  return normalised(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

}  // namespace kx::math
