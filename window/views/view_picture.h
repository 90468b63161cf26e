// The 256 x 256 picture every view renders into, and the colour conventions of its pixels.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kx::views {

inline constexpr int kSide = 256;
inline constexpr size_t kPixels = size_t{kSide} * kSide;

// Bytes of one RGB entry (blue, green, red) and of the rows and planes built from them.
inline constexpr size_t kRgb = 3;
inline constexpr size_t kRgbRow = kRgb * kSide;
inline constexpr size_t kRgbPlane = kRgbRow * kSide;

inline constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Rows top to bottom; each pixel is 0xAARRGGBB, so a descriptor's full colour is a pixel as it
// stands and the bytes in memory are blue, green, red, alpha: QImage::Format_ARGB32 over the
// same storage, with no copy. A new picture is transparent black.
struct view_picture {
  alignas(64) uint32_t px[kPixels];

  uint32_t *row(int r) { return px + size_t(r) * kSide; }
  const uint32_t *row(int r) const { return px + size_t(r) * kSide; }
  uint32_t at(int column, int r) const { return px[size_t(r) * kSide + column]; }
  void fill(uint32_t pixel) {
    for (auto &p : px) p = pixel;
  }
};

static_assert(std::endian::native == std::endian::little,
              "pictures are handed to Qt and to the BMP writer as blue, green, red, alpha bytes");

// An opaque pixel from the low 24 bits of a colour.
constexpr uint32_t opaque(uint32_t color) { return 0xFF000000u | (color & 0xFFFFFFu); }

// An opaque pixel from an RGB entry (blue, green, red).
inline uint32_t rgb_pixel(const uint8_t *e) {
  return 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
}

constexpr uint8_t red_of(uint32_t pixel) { return uint8_t(pixel >> 16); }
constexpr uint8_t green_of(uint32_t pixel) { return uint8_t(pixel >> 8); }
constexpr uint8_t blue_of(uint32_t pixel) { return uint8_t(pixel); }
constexpr uint8_t alpha_of(uint32_t pixel) { return uint8_t(pixel >> 24); }

}  // namespace kx::views
