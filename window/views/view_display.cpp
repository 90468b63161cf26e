#include "view_display.h"

#include <cstring>

namespace kx::views {

namespace {

bool scale_ok(unsigned s) { return s >= kMinScale && s <= kMaxScale; }

}  // namespace

bool zoom_nearest(const view_picture &pic, unsigned scale_x, unsigned scale_y, uint32_t *dst,
                  size_t dst_stride) {
  if (!scale_ok(scale_x) || !scale_ok(scale_y) || !dst || dst_stride < kSide * scale_x)
    return false;
  const size_t width = kSide * scale_x;
  for (int r = 0; r < kSide; ++r) {
    // Widen the row once, then repeat it for the other rows of its band.
    uint32_t *first = dst + size_t(r) * scale_y * dst_stride;
    const uint32_t *src = pic.row(r);
    if (scale_x == 1) {
      std::memcpy(first, src, width * sizeof *first);
    } else {
      uint32_t *out = first;
      for (int c = 0; c < kSide; ++c)
        for (unsigned k = 0; k < scale_x; ++k) *out++ = src[c];
    }
    for (unsigned k = 1; k < scale_y; ++k)
      std::memcpy(first + k * dst_stride, first, width * sizeof *first);
  }
  return true;
}

std::vector<uint32_t> zoomed(const view_picture &pic, unsigned scale_x, unsigned scale_y) {
  if (!scale_ok(scale_x) || !scale_ok(scale_y)) return {};
  std::vector<uint32_t> out(size_t{kSide} * scale_x * kSide * scale_y);
  zoom_nearest(pic, scale_x, scale_y, out.data(), size_t{kSide} * scale_x);
  return out;
}

std::optional<pic_point> mouse_to_picture(int mx, int my, unsigned scale_x, unsigned scale_y) {
  if (!scale_ok(scale_x) || !scale_ok(scale_y) || mx < 0 || my < 0) return std::nullopt;
  const unsigned x = unsigned(mx) / scale_x, y = unsigned(my) / scale_y;
  if (x >= kSide || y >= kSide) return std::nullopt;
  return pic_point{uint8_t(x), uint8_t(y)};
}

}  // namespace kx::views
