#include "view3_renderer.h"

#include <cstdio>

#include "element_draw.h"
#include "pixel_primitives.h"
#include "view_axes.h"

namespace kx::views {

namespace {

constexpr size_t kAxisStride[3] = {1, kSide, size_t{kSide} * kSide};  // entries per step

void draw_slice(view_picture &pic, const orvex_view3s_t &d, const uint8_t *data, unsigned o,
                uint8_t ofs3) {
  const slice_roles roles = kSliceRoles[o];
  switch (d.kind) {
    case ORVEX_VIEW_COLOR_IMAGE:
      return vram_image_slice(pic.px, data, slice_axes(o), ofs3);
    case ORVEX_VIEW_TINTED:
      return vram_tint_slice(pic.px, data, slice_axes(o), ofs3, make_tint(d.color));
    case ORVEX_VIEW_SCATTER:
      return draw_points(pic, data, d.count, 4, d.color,
                         [roles, ofs3](const uint8_t *t, uint8_t &h, uint8_t &w) {
                           h = t[roles.horizontal];
                           w = t[roles.vertical];
                           return t[roles.fixed] == ofs3;
                         });
  }
  if (d.kind == kSliceLineKind[o]) draw_polyline(pic, data, d.count, kSliceLineSwapped[o], d.color);
}

void draw_profile(view_picture &pic, const orvex_view3s_t &d, const uint8_t *data, unsigned axis,
                  uint8_t ofs1, uint8_t ofs2) {
  const profile_roles roles = kProfileRoles[axis];
  // Entry index of the line's first point, and the step along it.
  const size_t first = ofs1 * kAxisStride[roles.fixed1] + ofs2 * kAxisStride[roles.fixed2];
  const size_t step = kAxisStride[roles.along];
  switch (d.kind) {
    case ORVEX_VIEW_COLOR_IMAGE:
      return vram_image_line(pic.px, data + first * kRgb, step);
    case ORVEX_VIEW_VALUE_DOTS:
      return vram_dot_line(pic.px, data + first, step, d.color);
    case ORVEX_VIEW_SCATTER:
      return draw_points(pic, data, d.count, 4, d.color,
                         [roles, ofs1, ofs2](const uint8_t *t, uint8_t &h, uint8_t &w) {
                           h = t[roles.along];
                           w = t[3];
                           return t[roles.fixed1] == ofs1 && t[roles.fixed2] == ofs2;
                         });
  }
  if (d.kind == ORVEX_VIEW_LINE_X + axis) draw_polyline(pic, data, d.count, false, d.color);
}

}  // namespace

void orvex_class_view3v_t::chg_view(const orvex_view3s_t *descriptors, uint32_t count) {
  if (count == 0 || !descriptors) return;
  view = descriptors;
  elem = count;
  draw_pic();
}

void orvex_class_view3v_t::draw_pic() {
  if (elem == 0 || !view) return;
  view_picture &pic = *bmp_3d;
  pic.fill(kWhite);
  for (uint32_t i = 0; i < elem; ++i) {
    const orvex_view3s_t d = view[i];
    const uint8_t *data = data_of(d);
    if (!data) continue;
    if (view_dim == 1 && view_xy2 < 6)
      draw_slice(pic, d, data, view_xy2, ofs3);
    else if (view_dim == 0 && view_xy1 < 3)
      draw_profile(pic, d, data, view_xy1, ofs1, ofs2);
  }
}

std::optional<view_clip> orvex_class_view3v_t::copy_pic() const {
  if (elem == 0) return std::nullopt;
  view_clip clip{bmp_3d.get(), {}};
  char text[48] = "";
  if (view_dim == 1) {
    static const char *const kSlice[3] = {"[X-Y Z=%u]", "[Y-Z X=%u]", "[Z-X Y=%u]"};
    if (view_xy2 < 6) std::snprintf(text, sizeof text, kSlice[view_xy2 / 2], unsigned{ofs3});
  } else if (view_dim == 0) {
    // The text lists x, y, z in order; the profile axis goes unnumbered.
    static const char *const kProfile[3] = {"[X Y=%u Z=%u]", "[X=%u Y Z=%u]", "[X=%u Y=%u Z]"};
    if (view_xy1 == 1)
      std::snprintf(text, sizeof text, kProfile[1], unsigned{ofs2}, unsigned{ofs1});
    else if (view_xy1 < 3)
      std::snprintf(text, sizeof text, kProfile[view_xy1], unsigned{ofs1}, unsigned{ofs2});
  }
  clip.text = text;
  return clip;
}

std::array<uint32_t, 3> orvex_class_view3v_t::readout(uint8_t pic_x, uint8_t pic_y) const {
  std::array<uint32_t, 3> xyz{};
  if (view_dim == 1 && view_xy2 < 6) {
    const slice_roles roles = kSliceRoles[view_xy2];
    xyz[roles.horizontal] = pic_x;
    xyz[roles.vertical] = pic_y;
    xyz[roles.fixed] = ofs3;
  } else if (view_dim == 0 && view_xy1 < 3) {
    const profile_roles roles = kProfileRoles[view_xy1];
    xyz[roles.along] = pic_x;
    xyz[roles.fixed1] = ofs1;
    xyz[roles.fixed2] = ofs2;
  }
  return xyz;
}

std::array<const char *, 2> orvex_class_view3v_t::ofs_labels(unsigned axis) {
  static const char *const kName[3] = {"X", "Y", "Z"};
  const profile_roles roles = kProfileRoles[axis < 3 ? axis : 0];
  return {kName[roles.fixed1], kName[roles.fixed2]};
}

}  // namespace kx::views
