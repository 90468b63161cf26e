#include "x87_extended.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace kx::memory {

namespace {

constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t kQuietBit = uint64_t{1} << 51;
constexpr uint64_t kDoubleInfinity = uint64_t{0x7ff} << 52;
constexpr uint64_t kDefaultNaN = 0xfff8000000000000u;  // what the x87 gives for invalid input
constexpr int kDoubleBias = 1023;
constexpr int kX87Bias = 16383;
constexpr unsigned kX87MaxExponent = 0x7fff;

void put(unsigned char out[kX87Bytes], uint64_t significand, unsigned sign_exponent) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(significand >> (8 * i));
  out[8] = static_cast<unsigned char>(sign_exponent);
  out[9] = static_cast<unsigned char>(sign_exponent >> 8);
}

// Rounds value >> shift to nearest, ties to even; 1 <= shift <= 63.
uint64_t shift_round(uint64_t value, unsigned shift) {
  const uint64_t kept = value >> shift;
  const uint64_t rest = value & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  return kept + ((rest > half || (rest == half && (kept & 1) != 0)) ? 1 : 0);
}

}  // namespace

void double_to_x87(double value, unsigned char out[kX87Bytes]) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const unsigned sign = static_cast<unsigned>(bits >> 63) << 15;
  const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ff;
  const uint64_t fraction = bits & kFractionMask;
  if (exponent == 0x7ff) {
    put(out, kIntegerBit | (fraction << 11), sign | kX87MaxExponent);
  } else if (exponent != 0) {
    put(out, kIntegerBit | (fraction << 11), sign | (exponent - kDoubleBias + kX87Bias));
  } else if (fraction == 0) {
    put(out, 0, sign);
  } else {
    // Subnormal: normalise; fraction * 2^-1074 == (fraction << shift) * 2^(-1074 - shift).
    const int shift = std::countl_zero(fraction);
    const int unbiased = -1074 - shift + 63;
    put(out, fraction << shift, sign | static_cast<unsigned>(unbiased + kX87Bias));
  }
}

double x87_to_double(const unsigned char in[kX87Bytes]) {
  uint64_t significand = 0;
  for (int i = 7; i >= 0; --i) significand = (significand << 8) | in[i];
  const unsigned sign_exponent = in[8] | (static_cast<unsigned>(in[9]) << 8);
  const uint64_t sign = static_cast<uint64_t>(sign_exponent >> 15) << 63;
  const unsigned exponent = sign_exponent & kX87MaxExponent;
  const bool normal_form = (significand & kIntegerBit) != 0;

  if (exponent == 0) {
    // Denormals and pseudo-denormals lie far below the smallest double.
    return std::bit_cast<double>(sign);
  }
  if (!normal_form) return std::bit_cast<double>(kDefaultNaN);
  if (exponent == kX87MaxExponent) {
    const uint64_t payload = significand & ~kIntegerBit;
    if (payload == 0) return std::bit_cast<double>(sign | kDoubleInfinity);
    uint64_t fraction = payload >> 11;
    if (fraction == 0) fraction = kQuietBit;  // the payload lay below double's bits; stay a NaN
    return std::bit_cast<double>(sign | kDoubleInfinity | fraction);
  }

  const int unbiased = static_cast<int>(exponent) - kX87Bias;
  if (unbiased > kDoubleBias) return std::bit_cast<double>(sign | kDoubleInfinity);
  if (unbiased >= 1 - kDoubleBias) {
    uint64_t mantissa = shift_round(significand, 11);  // 53 bits, or 2^53 after a carry
    int biased = unbiased + kDoubleBias;
    if (mantissa >> 53 != 0) {
      mantissa >>= 1;
      ++biased;
      if (biased >= 0x7ff) return std::bit_cast<double>(sign | kDoubleInfinity);
    }
    return std::bit_cast<double>(sign | (static_cast<uint64_t>(biased) << 52) |
                                 (mantissa & kFractionMask));
  }
  // Subnormal result: significand * 2^(unbiased - 63) == k * 2^-1074.
  const int shift = -(unbiased + 1011);  // at least 12 here
  if (shift > 64) return std::bit_cast<double>(sign);
  if (shift == 64) {
    // Only the rounding can leave anything: above half of the smallest subnormal rounds up.
    return std::bit_cast<double>(sign | (significand > kIntegerBit ? 1 : 0));
  }
  // A carry into bit 52 gives the smallest normal, whose encoding is the same integer.
  return std::bit_cast<double>(sign | shift_round(significand, static_cast<unsigned>(shift)));
}

}  // namespace kx::memory
