// Shared test data for the view renderers: volumes whose entries tell where they were read from,
// and pictures built from a rule for comparison.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orvex_views.h"
#include "view_picture.h"

namespace kx::views::test {

inline constexpr uint32_t kWhitePx = 0xFFFFFFFFu;

// The RGB entry at (x, y, z) holds blue x, green y, red z: a 48 MiB [z][y][x] volume read in
// place. Its plane z = k doubles as a [y][x] image.
const uint8_t *coordinate_volume();
inline uint32_t coordinate_pixel(unsigned x, unsigned y, unsigned z) {
  return 0xFF000000u | z << 16 | y << 8 | x;
}

// A byte volume [z][y][x] of values that differ along every axis.
const uint8_t *value_volume();
inline uint8_t value_at(unsigned x, unsigned y, unsigned z) {
  return uint8_t(x * 7 + y * 13 + z * 29 + 5);
}

// The picture a rule gives, pixel (row, column).
using pixel_rule = std::function<uint32_t(int r, int c)>;
std::unique_ptr<view_picture> picture_of(const pixel_rule &rule);

// Empty when equal; else the number of differing pixels and the first of them.
std::string picture_diff(const view_picture &got, const view_picture &want);

// True when every pixel is white.
bool all_white(const view_picture &pic);

// A view and its display state. mode is view_dim; axis is view_xy (2-D), view_xy2 (3-D slice)
// or view_xy1 (3-D profile); a is ofs (2-D), ofs3 (slice) or ofs1 (profile); b is ofs2.
struct view_setup {
  int view;
  uint8_t mode = 0, axis = 0, a = 0, b = 0;
};
std::string describe(const view_setup &s);

// A copy of the picture that rendering `elements` in that state gives (chg_view, as a window does).
std::unique_ptr<view_picture> render(const view_setup &s,
                                     const std::vector<orvex_view1s_t> &elements);

inline orvex_view1s_t element(uint8_t kind, const void *data, uint32_t color = 0xFF000000u,
                              uint32_t count = 0) {
  orvex_view1s_t d{};
  d.kind = kind;
  d.data = data;
  d.color = color;
  d.count = count;
  return d;
}

}  // namespace kx::views::test
