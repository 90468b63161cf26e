#include "view2_renderer.h"

#include <cstdio>

#include "element_draw.h"
#include "pixel_primitives.h"

namespace kx::views {

namespace {

void draw_plane(view_picture &pic, const orvex_view2s_t &d, const uint8_t *data) {
  switch (d.kind) {
    case ORVEX_VIEW_COLOR_IMAGE:
      return vram_image_2d_yx(pic.px, data);
    case ORVEX_VIEW_TINTED:
      return vram_tint_slice(pic.px, data, slice_axes::oyx, 0, make_tint(d.color));
    case ORVEX_VIEW_SCATTER:
      return draw_points(pic, data, d.count, 3, d.color,
                         [](const uint8_t *t, uint8_t &h, uint8_t &w) {
                           h = t[0];
                           w = t[1];
                           return true;
                         });
    case ORVEX_VIEW_LINE_XY:
      return draw_polyline(pic, data, d.count, false, d.color);
  }
}

// along: 0 x (at y = ofs), 1 y (at x = ofs).
void draw_profile(view_picture &pic, const orvex_view2s_t &d, const uint8_t *data, int along,
                  uint8_t ofs) {
  switch (d.kind) {
    case ORVEX_VIEW_COLOR_IMAGE:
      return along == 0 ? vram_image_1d_x(pic.px, data + ofs * kRgbRow)
                        : vram_image_1d_y(pic.px, data, ofs);
    case ORVEX_VIEW_VALUE_COLOR:
      return along == 0 ? vram_image_2d_yox(pic.px, data, ofs)
                        : vram_image_2d_yxo(pic.px, data, ofs);
    case ORVEX_VIEW_VALUE_DOTS:
      return along == 0 ? vram_dot_1d_x(pic.px, data + ofs * kSide, d.color)
                        : vram_dot_1d_y(pic.px, data, ofs, d.color);
    case ORVEX_VIEW_SCATTER:
      return draw_points(pic, data, d.count, 3, d.color,
                         [along, ofs](const uint8_t *t, uint8_t &h, uint8_t &w) {
                           h = t[along];
                           w = t[2];
                           return t[1 - along] == ofs;
                         });
    case ORVEX_VIEW_LINE_X:
      if (along == 0) draw_polyline(pic, data, d.count, false, d.color);
      return;
    case ORVEX_VIEW_LINE_Y:
      if (along == 1) draw_polyline(pic, data, d.count, false, d.color);
      return;
  }
}

}  // namespace

void orvex_class_view2v_t::chg_view(const orvex_view2s_t *descriptors, uint32_t count) {
  if (count == 0 || !descriptors) return;
  view = descriptors;
  elem = count;
  draw_pic();
}

void orvex_class_view2v_t::draw_pic() {
  if (elem == 0 || !view) return;
  view_picture &pic = *bmp_2d;
  pic.fill(kWhite);
  for (uint32_t i = 0; i < elem; ++i) {
    const orvex_view2s_t d = view[i];
    const uint8_t *data = data_of(d);
    if (!data) continue;
    if (view_dim == 1)
      draw_plane(pic, d, data);
    else if (view_dim == 0 && view_xy <= 1)
      draw_profile(pic, d, data, view_xy, ofs);
  }
}

std::optional<view_clip> orvex_class_view2v_t::copy_pic() const {
  if (elem == 0) return std::nullopt;
  view_clip clip{bmp_2d.get(), {}};
  if (view_dim == 0) {
    char text[32];
    std::snprintf(text, sizeof text, view_xy == 0 ? "[X Y=%u]" : "[Y X=%u]", unsigned{ofs});
    clip.text = text;
  }
  return clip;
}

std::array<uint32_t, 2> orvex_class_view2v_t::readout(uint8_t pic_x, uint8_t pic_y) const {
  if (view_dim == 1) return {pic_x, pic_y};
  if (view_xy == 0) return {pic_x, ofs};
  return {ofs, pic_x};
}

}  // namespace kx::views
