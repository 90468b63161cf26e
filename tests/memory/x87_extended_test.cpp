// The double <-> x87 extended conversion, checked against hand-derived encodings and, on x86,
// against the FPU's own conversions.
#include "x87_extended.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

using kx::memory::double_to_x87;
using kx::memory::kX87Bytes;
using kx::memory::x87_to_double;

// The top fraction bit of a double. In a NaN it is set for a quiet one and clear for a signalling
// one, which is how the FPU comparisons below tell the two apart.
constexpr uint64_t kQuietBit = uint64_t{1} << 51;

// An extended value split the way its ten bytes are laid out: eight bytes of significand, whose
// bit 63 is an explicit integer bit, then two bytes with the sign in bit 15 and a 15-bit exponent
// of bias 0x3fff.
struct X87 {
  uint64_t significand;
  uint16_t sign_exponent;
};

// Reads the fields back with separate copies at offsets 0 and 8, so padding in the struct plays no
// part. The copies rely on a little-endian host.
X87 widen(double d) {
  unsigned char bytes[kX87Bytes];
  double_to_x87(d, bytes);
  X87 x{};
  std::memcpy(&x.significand, bytes, 8);
  std::memcpy(&x.sign_exponent, bytes + 8, 2);
  return x;
}

double narrow(X87 x) {
  unsigned char bytes[kX87Bytes];
  std::memcpy(bytes, &x.significand, 8);
  std::memcpy(bytes + 8, &x.sign_exponent, 2);
  return x87_to_double(bytes);
}

// Results are compared as bit patterns because == would accept -0 for +0 and would reject a NaN
// even against itself.
uint64_t bits(double d) { return std::bit_cast<uint64_t>(d); }
double from_bits(uint64_t b) { return std::bit_cast<double>(b); }
// The shift by 12 drops sign and exponent, so only a non-zero fraction counts and infinities are
// excluded.
bool is_nan_bits(uint64_t b) {
  return (b & 0x7ff0000000000000u) == 0x7ff0000000000000u && (b << 12) != 0;
}

// Encodings worked out by hand from the two formats.
struct WidenCase {
  uint64_t double_bits;
  uint64_t significand;
  uint16_t sign_exponent;
};
// A normal exponent grows by 0x3fff - 0x3ff = 0x3c00 and the fraction moves up 11 bits, so payload
// 0xabc becomes 0x55e000. Subnormals have to be normalised: 2^-1074 gets exponent 0x3fff - 1074 =
// 0x3bcd.
const WidenCase kWidenCases[] = {
    {0x3ff0000000000000u, 0x8000000000000000u, 0x3fff},  // 1
    {0xc000000000000000u, 0x8000000000000000u, 0xc000},  // -2
    {0x0000000000000000u, 0, 0x0000},                    // +0
    {0x8000000000000000u, 0, 0x8000},                    // -0
    {0x7fefffffffffffffu, 0xfffffffffffff800u, 0x43fe},  // largest double
    {0x0010000000000000u, 0x8000000000000000u, 0x3c01},  // smallest normal, 2^-1022
    {0x0000000000000001u, 0x8000000000000000u, 0x3bcd},  // smallest subnormal, 2^-1074
    {0x000fffffffffffffu, 0xfffffffffffff000u, 0x3c00},  // largest subnormal
    {0x7ff0000000000000u, 0x8000000000000000u, 0x7fff},  // +inf
    {0xfff0000000000000u, 0x8000000000000000u, 0xffff},  // -inf
    {0x7ff8000000000000u, 0xc000000000000000u, 0x7fff},  // quiet NaN
    {0x7ff0000000000001u, 0x8000000000000800u, 0x7fff},  // signalling NaN, payload 1
    {0xfff4000000000abcu, 0xa00000000055e000u, 0xffff},  // negative signalling NaN
};

TEST(X87Extended, WidensToTheHandDerivedEncodings) {
  for (const WidenCase &c : kWidenCases) {
    const X87 x = widen(from_bits(c.double_bits));
    EXPECT_EQ(x.significand, c.significand) << std::hex << c.double_bits;
    EXPECT_EQ(x.sign_exponent, c.sign_exponent) << std::hex << c.double_bits;
  }
}

// Narrowing: rounding to nearest with ties to even, overflow, underflow and odd encodings.
struct NarrowCase {
  const char *what;
  X87 x;
  uint64_t double_bits;
};
// A normal double keeps 53 of the 64 significand bits, so the low 11 are rounded away and 0x400 is
// exactly half. Subnormals lose more: at exponent 0x3c00 twelve bits go and half is 0x800, so a
// tail of 0xc00 rounds up. A NaN whose payload lies only in the dropped bits would turn into an
// infinity, hence the quiet bit in its expected result.
const NarrowCase kNarrowCases[] = {
    {"1 + 2^-53, a tie, stays even", {0x8000000000000400u, 0x3fff}, 0x3ff0000000000000u},
    {"1 + 3*2^-53, a tie, goes up to even", {0x8000000000000c00u, 0x3fff}, 0x3ff0000000000002u},
    {"just above the tie rounds up", {0x8000000000000401u, 0x3fff}, 0x3ff0000000000001u},
    {"carry into the exponent", {0xfffffffffffffc00u, 0x3fff}, 0x4000000000000000u},
    {"rounding past the largest double", {0xfffffffffffffc00u, 0x43fe}, 0x7ff0000000000000u},
    {"2^1024 overflows", {0x8000000000000000u, 0x43ff}, 0x7ff0000000000000u},
    {"-2^16000 overflows", {0x8000000000000000u, 0xfe7f}, 0xfff0000000000000u},
    {"2^-1023 is subnormal", {0x8000000000000000u, 0x3c00}, 0x0008000000000000u},
    {"2^-1075, a tie below the smallest subnormal",
     {0x8000000000000000u, 0x3bcc},
     0x0000000000000000u},
    {"above 2^-1075 rounds to the smallest subnormal",
     {0x8000000000000001u, 0x3bcc},
     0x0000000000000001u},
    {"1.5*2^-1075 rounds to the smallest subnormal",
     {0xc000000000000000u, 0x3bcc},
     0x0000000000000001u},
    {"1.5*2^-1076 rounds to 0", {0xc000000000000000u, 0x3bcb}, 0x0000000000000000u},
    {"-2^-1076 underflows to -0", {0x8000000000000000u, 0xbbcb}, 0x8000000000000000u},
    {"far below the range", {0xffffffffffffffffu, 0x0001}, 0x0000000000000000u},
    {"x87 denormal", {0x0000000000000001u, 0x8000}, 0x8000000000000000u},
    {"largest subnormal rounding into the smallest normal",
     {0xfffffffffffffc00u, 0x3c00},
     0x0010000000000000u},
    {"NaN payload below double's bits stays NaN",
     {0x8000000000000001u, 0x7fff},
     0x7ff8000000000000u},
    {"unnormal is invalid", {0x4000000000000000u, 0x3fff}, 0xfff8000000000000u},
    {"pseudo-infinity is invalid", {0x0000000000000000u, 0x7fff}, 0xfff8000000000000u},
};

TEST(X87Extended, NarrowsWithRoundingToNearestEven) {
  for (const NarrowCase &c : kNarrowCases) {
    EXPECT_EQ(bits(narrow(c.x)), c.double_bits) << c.what;
  }
}

// Every class of double comes back bit for bit, NaN payloads and signalling NaNs included.
TEST(X87Extended, RoundTripIsExactForEveryKindOfDouble) {
  // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
  std::mt19937_64 rng(20261214);
  // Zero is left out because a zero fraction would make a signed zero or an infinity instead of
  // the subnormal or NaN wanted below.
  std::uniform_int_distribution<uint64_t> subnormal(1, (uint64_t{1} << 52) - 1);
  // The table supplies zeros and infinities, which random 64-bit patterns practically never hit.
  for (const WidenCase &c : kWidenCases) {
    EXPECT_EQ(bits(narrow(widen(from_bits(c.double_bits)))), c.double_bits);
  }
  for (int i = 0; i < 200000; ++i) {
    const uint64_t any = rng();
    const uint64_t sign = any & 0x8000000000000000u;
    // One arbitrary pattern, one subnormal and one NaN per pass. The last two share a sign with
    // the first, so both signs are covered.
    const uint64_t cases[] = {any, sign | subnormal(rng),
                              sign | 0x7ff0000000000000u | subnormal(rng)};
    for (uint64_t b : cases) ASSERT_EQ(bits(narrow(widen(from_bits(b)))), b) << std::hex << b;
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The helpers below copy ten bytes into and out of a long double, which would overrun it where
// long double is only as wide as double.
static_assert(sizeof(long double) >= kX87Bytes);

// The assignment to long double makes the processor do the widening. Only the ten value bytes are
// read, since the rest of the object is padding.
X87 hardware_widen(double d) {
  const long double ld = d;
  X87 x{};
  std::memcpy(&x.significand, &ld, 8);
  std::memcpy(&x.sign_exponent, reinterpret_cast<const unsigned char *>(&ld) + 8, 2);
  return x;
}

double hardware_narrow(X87 x) {
  long double ld = 0;
  std::memcpy(&ld, &x.significand, 8);
  std::memcpy(reinterpret_cast<unsigned char *>(&ld) + 8, &x.sign_exponent, 2);
  return static_cast<double>(ld);
}

// The FPU quiets signalling NaNs on the way; the software conversion keeps them.
TEST(X87Extended, AgreesWithTheFpuWhenWidening) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    uint64_t b = rng();
    if (i % 4 == 1) b &= 0x800fffffffffffffu;  // subnormals
    if (i % 4 == 2) b |= 0x7ff0000000000000u;  // NaNs and infinities
    const X87 ours = widen(from_bits(b));
    X87 fpu = hardware_widen(from_bits(b));
    // Bit 62 is the quiet bit of the extended format. For input 0x7ff0000000000001 the FPU gives
    // significand 0xc000000000000800, and clearing the bit leaves the 0x8000000000000800 that the
    // software conversion keeps.
    if (is_nan_bits(b) && (b & kQuietBit) == 0) fpu.significand &= ~(uint64_t{1} << 62);
    ASSERT_EQ(ours.significand, fpu.significand) << std::hex << b;
    ASSERT_EQ(ours.sign_exponent, fpu.sign_exponent) << std::hex << b;
  }
}

TEST(X87Extended, AgreesWithTheFpuWhenNarrowing) {
  std::mt19937_64 rng(11);
  // Exponents around the edges of double's range, plus anything at all.
  const int centres[] = {0x3fff, 0x3c01, 0x3bcd, 0x43fe, 0x3bc0, 0x3c00, 0x0000, 0x7fff};
  std::uniform_int_distribution<int> offset(-70, 70);
  for (int i = 0; i < 400000; ++i) {
    X87 x{rng(), static_cast<uint16_t>(rng())};
    if (i % 2 == 0) {
      // i is even here, so i / 2 steps through all eight centres, where i itself would reach only
      // every other one.
      const int centre = centres[(i / 2) % std::size(centres)];
      // The clamp keeps the exponent within 15 bits. An offset around 0x0000 could go negative and
      // one around 0x7fff could spill into the sign bit.
      const int e = std::clamp(centre + offset(rng), 0, 0x7fff);
      x.sign_exponent = static_cast<uint16_t>((x.sign_exponent & 0x8000) | e);
    }
    if (i % 3 != 0) x.significand |= uint64_t{1} << 63;  // mostly normal encodings
    if (i % 5 == 0) x.significand &= ~uint64_t{0x7ff};   // exact in double
    // Runs after the previous step, so when i is a multiple of both 5 and 7 the tie pattern wins.
    if (i % 7 == 0) x.significand = (x.significand & ~uint64_t{0x7ff}) | 0x400;  // ties
    const uint64_t ours = bits(narrow(x));
    uint64_t fpu = bits(hardware_narrow(x));
    // Signalling means exponent all ones, integer bit set, bit 62 clear and something left in the
    // lower 62 bits. The shift by two removes the two top bits, so an infinity does not qualify.
    const bool signalling = (x.sign_exponent & 0x7fff) == 0x7fff && (x.significand >> 63) != 0 &&
                            ((x.significand >> 62) & 1) == 0 && (x.significand << 2) != 0;
    // The FPU's quiet bit is dropped only if ours is clear too. A payload confined to the low 11
    // bits vanishes in a double, and there both sides must keep the quiet bit to remain a NaN.
    if (signalling && (ours & kQuietBit) == 0) fpu &= ~kQuietBit;
    ASSERT_EQ(ours, fpu) << std::hex << x.significand << " " << x.sign_exponent;
  }
}
#endif

}  // namespace
