// Pixel primitives: images, slices, tinted values and dots copied straight into a picture's rows
// (pic = first pixel of the top row, 256 pixels a row). Every pixel they write is opaque; the
// caller's arrays are read in place and only within their documented sizes.
#pragma once

#include <cstdint>

#include "view_picture.h"

namespace kx::views {

// Which indices of a [256][256][256] array a slice picture takes, in the array's index order:
// `y` runs up the picture (row 255 - y), `x` across it (column x), `o` is fixed at n. The order
// of the enumerators is the order of the 3-D view's slice orientations.
enum class slice_axes : uint8_t {
  oyx,  // [n][255 - r][c]
  oxy,  // [n][c][255 - r]
  yxo,  // [255 - r][c][n]
  xyo,  // [c][255 - r][n]
  xoy,  // [c][n][255 - r]
  yox,  // [255 - r][n][c]
};

// Output pixels of a tinted value image, indexed by the value: 0 white, 255 the colour.
struct tint_table {
  uint32_t px[256];
};
tint_table make_tint(uint32_t color);

// A slice of an RGB volume, or of a byte volume through a tint. For oyx and oxy only plane n of
// the volume is read, so a single [256][256] image may be passed with n = 0.
void vram_image_slice(uint32_t *pic, const uint8_t *volume, slice_axes axes, unsigned n);
void vram_tint_slice(uint32_t *pic, const uint8_t *volume, slice_axes axes, unsigned n,
                     const tint_table &tint);

// pixel (r, c) = image[255 - r][c]
inline void vram_image_2d_yx(uint32_t *pic, const uint8_t *image) {
  vram_image_slice(pic, image, slice_axes::oyx, 0);
}
// pixel (r, c) = volume[255 - r][c][n]
inline void vram_image_2d_yxo(uint32_t *pic, const uint8_t *volume, unsigned n) {
  vram_image_slice(pic, volume, slice_axes::yxo, n);
}
// pixel (r, c) = volume[255 - r][n][c]
inline void vram_image_2d_yox(uint32_t *pic, const uint8_t *volume, unsigned n) {
  vram_image_slice(pic, volume, slice_axes::yox, n);
}

// Every column c filled with the RGB entry at first + c * stride entries.
void vram_image_line(uint32_t *pic, const uint8_t *first, size_t stride);
// pixel (r, c) = line[c]
inline void vram_image_1d_x(uint32_t *pic, const uint8_t *line) { vram_image_line(pic, line, 1); }
// pixel (r, c) = image[c][n]
inline void vram_image_1d_y(uint32_t *pic, const uint8_t *image, unsigned n) {
  vram_image_line(pic, image + size_t(n) * kRgb, kSide);
}

// For each column c, the pixel at row 255 - first[c * stride] set to the colour's low 24 bits.
void vram_dot_line(uint32_t *pic, const uint8_t *first, size_t stride, uint32_t color);
inline void vram_dot_1d_x(uint32_t *pic, const uint8_t *bytes, uint32_t color) {
  vram_dot_line(pic, bytes, 1, color);
}
// for each c: pixel (255 - bytes[c][n], c)
inline void vram_dot_1d_y(uint32_t *pic, const uint8_t *bytes, unsigned n, uint32_t color) {
  vram_dot_line(pic, bytes + n, kSide, color);
}

}  // namespace kx::views
