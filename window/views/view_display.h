// What a view window shows and where the mouse is: the picture enlarged by whole factors, and a
// mouse position on the enlarged picture mapped back to the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "view_picture.h"

namespace kx::views {

inline constexpr unsigned kMinScale = 1, kMaxScale = 5;

// The picture enlarged scale_x times across and scale_y times down, nearest neighbour, into
// rows of dst_stride pixels (at least 256 * scale_x). False, with nothing written, when a factor
// is outside 1-5 or the stride is too small.
bool zoom_nearest(const view_picture &pic, unsigned scale_x, unsigned scale_y, uint32_t *dst,
                  size_t dst_stride);
// The same into a new buffer of (256 * scale_x) x (256 * scale_y) pixels; empty on bad factors.
std::vector<uint32_t> zoomed(const view_picture &pic, unsigned scale_x, unsigned scale_y);

// A point of the picture: column from the left, row from the top.
struct pic_point {
  uint8_t column;
  uint8_t row;
  uint8_t pic_x() const { return column; }
  uint8_t pic_y() const { return uint8_t(kSide - 1 - row); }  // counted from the bottom row
};

// The picture point under the mouse at (mx, my) on the enlarged picture; nullopt outside it or
// with a factor outside 1-5.
std::optional<pic_point> mouse_to_picture(int mx, int my, unsigned scale_x, unsigned scale_y);

}  // namespace kx::views
