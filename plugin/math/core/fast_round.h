// Rounding to integers without the x87 rounding instructions: floor, trunc and the integer
// conversions reload the control word around frndint or fistp to change the rounding mode,
// which costs more than the rest of a short function. Adding and removing 1.5 * 2^63 rounds to
// the nearest integer in the default rounding mode.
#pragma once

#include <cmath>

namespace kx::math {

inline constexpr long double kRoundShift = 0x1.8p63L;
inline constexpr long double kRoundLimit = 0x1p62L;  // below it the shift rounds exactly

inline long double floor_fast(long double v) {
  if (!(std::fabs(v) < kRoundLimit)) return std::floor(v);
  const long double r = (v + kRoundShift) - kRoundShift;
  return r > v ? r - 1 : r;
}

inline long double trunc_fast(long double v) {
  if (!(std::fabs(v) < kRoundLimit)) return std::trunc(v);
  const long double r = floor_fast(std::fabs(v));
  return v < 0 ? -r : r;
}

inline bool is_integer_fast(long double v) {
  if (!(std::fabs(v) < kRoundLimit)) return std::floor(v) == v;
  return (v + kRoundShift) - kRoundShift == v;
}

}  // namespace kx::math
