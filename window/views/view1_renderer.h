// Rendering of the one-dimensional view: x across, the value up.
#pragma once

#include <memory>

#include "render_common.h"

namespace kx::views {

class orvex_class_view1v_t {
 public:
  orvex_class_view1v_t() : bmp_1d(std::make_unique<view_picture>()) {}

  // With a count other than 0 (and a list), take the descriptors and render; else change nothing.
  void chg_view(const orvex_view1s_t *descriptors, uint32_t count);
  // Renders every descriptor; with none the picture keeps what it had.
  void draw_pic();
  // The picture, always (this view has no position to name).
  view_clip copy_pic() const { return {bmp_1d.get(), {}}; }

  std::unique_ptr<view_picture> bmp_1d;
  const orvex_view1s_t *view = nullptr;
  uint32_t elem = 0;
};

}  // namespace kx::views
