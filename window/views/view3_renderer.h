// Rendering of the three-dimensional view: a slice in one of six orientations, or a line profile
// along x, y or z.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "render_common.h"

namespace kx::views {

class orvex_class_view3v_t {
 public:
  orvex_class_view3v_t() : bmp_3d(std::make_unique<view_picture>()) {}

  void chg_view(const orvex_view3s_t *descriptors, uint32_t count);
  void draw_pic();
  // Nothing without elements; the text names the slice or the profile's position.
  std::optional<view_clip> copy_pic() const;
  // Data coordinates (x, y, z) of the picture point pic_x across, pic_y up from the bottom row.
  std::array<uint32_t, 3> readout(uint8_t pic_x, uint8_t pic_y) const;
  // Names of the coordinates that ofs1 and ofs2 fix in a profile along `axis` (0 x, 1 y, 2 z).
  static std::array<const char *, 2> ofs_labels(unsigned axis);

  std::unique_ptr<view_picture> bmp_3d;
  const orvex_view3s_t *view = nullptr;
  uint32_t elem = 0;
  uint8_t view_dim = 0;        // 0 line profile, 1 slice
  uint8_t view_xy1 = 0;        // profile axis: 0 x, 1 y, 2 z
  uint8_t view_xy2 = 0;        // slice orientation 0-5: X-Y, Y-X, Y-Z, Z-Y, Z-X, X-Z
  uint8_t ofs1 = 0, ofs2 = 0;  // the profile's fixed coordinates
  uint8_t ofs3 = 0;            // the slice's fixed coordinate
};

}  // namespace kx::views
