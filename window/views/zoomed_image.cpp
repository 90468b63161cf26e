#include "zoomed_image.h"

#include "view_display.h"

namespace kx::views {

QImage zoomed_image(const view_picture &pic, unsigned scale_x, unsigned scale_y) {
  if (scale_x < kMinScale || scale_x > kMaxScale || scale_y < kMinScale || scale_y > kMaxScale)
    return {};
  QImage out(int(kSide * scale_x), int(kSide * scale_y), QImage::Format_ARGB32);
  if (out.isNull()) return out;
  // Format_ARGB32 rows are whole pixels, so the stride in pixels is exact.
  zoom_nearest(pic, scale_x, scale_y, reinterpret_cast<uint32_t *>(out.bits()),
               size_t(out.bytesPerLine()) / sizeof(uint32_t));
  return out;
}

}  // namespace kx::views
