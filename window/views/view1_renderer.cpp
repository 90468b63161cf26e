#include "view1_renderer.h"

#include "element_draw.h"
#include "pixel_primitives.h"

namespace kx::views {

void orvex_class_view1v_t::chg_view(const orvex_view1s_t *descriptors, uint32_t count) {
  if (count == 0 || !descriptors) return;
  view = descriptors;
  elem = count;
  draw_pic();
}

void orvex_class_view1v_t::draw_pic() {
  if (elem == 0 || !view) return;
  view_picture &pic = *bmp_1d;
  pic.fill(kWhite);
  for (uint32_t i = 0; i < elem; ++i) {
    const orvex_view1s_t d = view[i];  // the caller may change it in place; read it once
    const uint8_t *data = data_of(d);
    if (!data) continue;
    switch (d.kind) {
      case ORVEX_VIEW_VALUE_COLOR:
        vram_image_2d_yx(pic.px, data);
        break;
      case ORVEX_VIEW_VALUE_DOTS:
        vram_dot_1d_x(pic.px, data, d.color);
        break;
      case ORVEX_VIEW_SCATTER:
        draw_points(pic, data, d.count, 2, d.color, [](const uint8_t *t, uint8_t &h, uint8_t &w) {
          h = t[0];
          w = t[1];
          return true;
        });
        break;
      case ORVEX_VIEW_LINE_X:
        draw_polyline(pic, data, d.count, false, d.color);
        break;
      default:
        break;
    }
  }
}

}  // namespace kx::views
