/*
 * Builds the inputs and expected pictures for view tests, and renders a view setup for comparison.
 * The two volumes are filled on first use and shared by later callers, while pictures are
 * allocated per call and owned by the caller. A test typically passes the results of render and
 * picture_of to picture_diff, which returns an empty string on a match.
 */
#include "views_test_support.h"

#include <cstdio>
#include <memory>

#include "view1_renderer.h"
#include "view2_renderer.h"
#include "view3_renderer.h"

namespace kx::views::test {

const uint8_t *coordinate_volume() {
  static const std::unique_ptr<uint8_t[]> volume = [] {
    // x varies fastest, so entry (1, 2, 3) starts at byte (3 * 65536 + 2 * 256 + 1) * 3 = 591363
    // and holds 1, 2, 3.
    auto v = std::make_unique<uint8_t[]>(size_t{256} * 256 * 256 * 3);
    uint8_t *p = v.get();
    for (unsigned z = 0; z < 256; ++z)
      for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = 0; x < 256; ++x) {
          *p++ = uint8_t(x);
          *p++ = uint8_t(y);
          *p++ = uint8_t(z);
        }
    return v;
  }();
  return volume.get();
}

const uint8_t *value_volume() {
  static const std::unique_ptr<uint8_t[]> volume = [] {
    auto v = std::make_unique<uint8_t[]>(size_t{256} * 256 * 256);
    uint8_t *p = v.get();
    for (unsigned z = 0; z < 256; ++z)
      for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = 0; x < 256; ++x) *p++ = value_at(x, y, z);
    return v;
  }();
  // The static keeps ownership; callers must not free the pointer.
  return volume.get();
}

std::unique_ptr<view_picture> picture_of(const pixel_rule &rule) {
  auto pic = std::make_unique<view_picture>();
  for (int r = 0; r < 256; ++r)
    for (int c = 0; c < 256; ++c) pic->px[r * 256 + c] = rule(r, c);
  return pic;
}

std::string describe(const view_setup &s) {
  char text[96];
  std::snprintf(text, sizeof text, "%d-D view, mode %u, axis %u, offsets %u/%u", s.view,
                unsigned{s.mode}, unsigned{s.axis}, unsigned{s.a}, unsigned{s.b});
  return text;
}

std::unique_ptr<view_picture> render(const view_setup &s,
                                     const std::vector<orvex_view1s_t> &elements) {
  const auto n = uint32_t(elements.size());
  auto out = std::make_unique<view_picture>();
  if (s.view == 1) {
    orvex_class_view1v_t v;
    v.chg_view(elements.data(), n);
    *out = *v.bmp_1d;
  } else if (s.view == 2) {
    orvex_class_view2v_t v;
    // Display state is set before chg_view so that the picture drawn there reflects it.
    v.view_dim = s.mode;
    v.view_xy = s.axis;
    v.ofs = s.a;
    v.chg_view(elements.data(), n);
    *out = *v.bmp_2d;
  } else {
    orvex_class_view3v_t v;
    v.view_dim = s.mode;
    // Mode 1 uses one axis and offset; any other mode takes the profile fields, the only case that
    // reads b.
    if (s.mode == 1) {
      v.view_xy2 = s.axis;
      v.ofs3 = s.a;
    } else {
      v.view_xy1 = s.axis;
      v.ofs1 = s.a;
      v.ofs2 = s.b;
    }
    v.chg_view(elements.data(), n);
    *out = *v.bmp_3d;
  }
  return out;
}

std::string picture_diff(const view_picture &got, const view_picture &want) {
  int count = 0;
  std::string first;
  for (int r = 0; r < 256; ++r)
    for (int c = 0; c < 256; ++c)
      if (got.at(c, r) != want.at(c, r) && count++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "row %d column %d: got %08x, want %08x", r, c,
                      got.at(c, r), want.at(c, r));
        first = text;
      }
  return count ? std::to_string(count) + " pixels differ, first at " + first : std::string();
}

bool all_white(const view_picture &pic) {
  for (const uint32_t p : pic.px)
    if (p != kWhitePx) return false;
  return true;
}

}  // namespace kx::views::test
