// Conversion between doubles and the 80-bit x87 extended format, done on the bits so that it
// gives the same result on every platform, whatever its long double is.
#pragma once

#include <cstddef>

namespace kx::memory {

// Bytes of one x87 value: 8 of significand (explicit integer bit on top), then sign and exponent.
inline constexpr std::size_t kX87Bytes = 10;

// Widens exactly; NaN payloads, signalling or quiet, are kept.
void double_to_x87(double value, unsigned char out[kX87Bytes]);

// Rounds to nearest, ties to even. Overflow gives an infinity, values below the double range a
// signed zero. NaN keeps its sign and the top of its payload; encodings the x87 rejects as
// invalid operands (unnormals, pseudo-NaN, pseudo-infinity) give the default NaN.
double x87_to_double(const unsigned char in[kX87Bytes]);

}  // namespace kx::memory
