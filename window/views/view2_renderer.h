// Rendering of the two-dimensional view: the x-y plane, or a line profile along x or y.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "render_common.h"

namespace kx::views {

class orvex_class_view2v_t {
 public:
  orvex_class_view2v_t() : bmp_2d(std::make_unique<view_picture>()) {}

  void chg_view(const orvex_view2s_t *descriptors, uint32_t count);
  void draw_pic();
  // Nothing without elements; in a profile the text names its offset.
  std::optional<view_clip> copy_pic() const;
  // Data coordinates (x, y) of the picture point pic_x across, pic_y up from the bottom row.
  std::array<uint32_t, 2> readout(uint8_t pic_x, uint8_t pic_y) const;

  std::unique_ptr<view_picture> bmp_2d;
  const orvex_view2s_t *view = nullptr;
  uint32_t elem = 0;
  uint8_t view_dim = 0;  // 0 line profile, 1 plane
  uint8_t view_xy = 0;   // profile along 0 x, 1 y
  uint8_t ofs = 0;       // the profile's fixed coordinate
};

}  // namespace kx::views
