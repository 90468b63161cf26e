// Which kinds each view and mode draws, where points and lines land, the order of elements and
// the inputs that must draw nothing.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "view1_renderer.h"
#include "view2_renderer.h"
#include "view3_renderer.h"
#include "views_test_support.h"

namespace kx::views::test {
namespace {

constexpr uint32_t kInk = 0xFF102030u;

// Every kind, with data that any kind can read (the coordinate volume) and offsets 0 so that
// points match: the picture stays white exactly for the kinds a mode skips.
TEST(ViewElements, KindsDrawnInEachMode) {
  struct mode_case {
    view_setup setup;
    std::set<int> drawn;
  };
  const mode_case modes[] = {
      {{1}, {2, 3, 5, 6}},
      {{2, 1}, {1, 4, 5, 9}},
      {{2, 0, 0}, {1, 2, 3, 5, 6}},
      {{2, 0, 1}, {1, 2, 3, 5, 7}},
      {{3, 1, 0}, {1, 4, 5, 9}},
      {{3, 1, 1}, {1, 4, 5, 9}},
      {{3, 1, 2}, {1, 4, 5, 10}},
      {{3, 1, 3}, {1, 4, 5, 10}},
      {{3, 1, 4}, {1, 4, 5, 11}},
      {{3, 1, 5}, {1, 4, 5, 11}},
      {{3, 0, 0}, {1, 3, 5, 6}},
      {{3, 0, 1}, {1, 3, 5, 7}},
      {{3, 0, 2}, {1, 3, 5, 8}},
      // States no control can set draw no kind at all.
      {{2, 2}, {}},
      {{2, 0, 2}, {}},
      {{3, 1, 6}, {}},
      {{3, 0, 3}, {}},
  };
  for (const auto &m : modes) {
    for (const int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 200, 255}) {
      const auto pic = render(m.setup, {element(uint8_t(kind), coordinate_volume(), kInk, 100)});
      EXPECT_EQ(!all_white(*pic), m.drawn.count(kind) == 1)
          << "kind " << kind << " in " << describe(m.setup);
    }
  }
}

// Every kind each mode draws, from a heap array of exactly its documented size and with the
// offsets at both ends, so that the sanitizer build reports any read past the caller's array.
TEST(ViewElements, ReadsStayInsideTheCallersArrays) {
  constexpr size_t kPlane = 256 * 256, kVolume = kPlane * 256;
  constexpr uint32_t kPoints = 7;
  const auto size_of = [](int view, int kind) -> size_t {
    switch (kind) {
      case 1:
        return view == 2 ? 3 * kPlane : 3 * kVolume;
      case 2:
        return view == 1 ? 3 * kPlane : 3 * kVolume;
      case 3:
        return view == 1 ? 256 : view == 2 ? kPlane : kVolume;
      case 4:
        return view == 2 ? kPlane : kVolume;
      case 5:
        return kPoints * size_t(view + 1);
      default:
        return kPoints * 2;
    }
  };
  struct mode_case {
    int view;
    uint8_t mode, axis;
    std::vector<int> kinds;
  };
  const mode_case modes[] = {
      {1, 0, 0, {2, 3, 5, 6}},    {2, 1, 0, {1, 4, 5, 9}},  {2, 0, 0, {1, 2, 3, 5, 6}},
      {2, 0, 1, {1, 2, 3, 5, 7}}, {3, 1, 0, {1, 4, 5, 9}},  {3, 1, 1, {1, 4, 5, 9}},
      {3, 1, 2, {1, 4, 5, 10}},   {3, 1, 3, {1, 4, 5, 10}}, {3, 1, 4, {1, 4, 5, 11}},
      {3, 1, 5, {1, 4, 5, 11}},   {3, 0, 0, {1, 3, 5, 6}},  {3, 0, 1, {1, 3, 5, 7}},
      {3, 0, 2, {1, 3, 5, 8}},
  };
  for (const auto &m : modes)
    for (const int kind : m.kinds) {
      // Images at mid grey; coordinates and values 255, so dots and points sit on the far edge
      // and lines run from (0, 255) along it.
      std::vector<uint8_t> data(size_of(m.view, kind),
                                kind == 1 || kind == 2 || kind == 4 ? 0x80 : 0xFF);
      if (kind >= 6) data[0] = 0;
      for (const uint8_t at : {uint8_t(0), uint8_t(255)}) {
        const view_setup s{m.view, m.mode, m.axis, at, at};
        const auto pic = render(s, {element(uint8_t(kind), data.data(), kInk, kPoints)});
        // Points show only where every fixed coordinate is at 255.
        const bool drawn = kind != 5 || m.view == 1 || (m.view == 2 && m.mode == 1) || at == 255;
        EXPECT_EQ(!all_white(*pic), drawn) << "kind " << kind << " in " << describe(s);
      }
    }
}

using pixel_set = std::set<std::pair<int, int>>;  // (column, row)

// Checks that exactly the pixels in `want` carry the colour and all others are white.
void expect_pixels(const view_picture &pic, const pixel_set &want, uint32_t color) {
  auto expected = picture_of([](int, int) { return kWhitePx; });
  for (const auto &[c, r] : want) expected->px[r * 256 + c] = color;
  EXPECT_EQ(picture_diff(pic, *expected), "");
}

// Scatter points: (x, y, z, v) tuples, the first matching the fixed coordinates, the others off
// by one in one of them.
TEST(ViewElements, ScatterPointsLandByTheirRoles) {
  struct point_case {
    const char *name;
    view_setup setup;
    std::vector<uint8_t> tuples;  // 2, 3 or 4 bytes each, by the view
    unsigned size;
    pixel_set want;
  };
  const point_case cases[] = {
      {"1-D (x, v)", {1}, {10, 40, 200, 0}, 2, {{10, 215}, {200, 255}}},
      {"2-D plane (x, y, v), v ignored", {2, 1}, {10, 20, 99}, 3, {{10, 235}}},
      {"2-D along x at y 7", {2, 0, 0, 7}, {10, 7, 40, 10, 8, 41}, 3, {{10, 215}}},
      {"2-D along y at x 7", {2, 0, 1, 7}, {7, 20, 40, 8, 20, 41}, 3, {{20, 215}}},
      // Slices at ofs3 = 7: the fixed axis is z, z, x, x, y, y.
      {"slice X-Y", {3, 1, 0, 7}, {10, 20, 7, 9, 10, 20, 8, 9}, 4, {{10, 235}}},
      {"slice Y-X: (10, 20, ofs3) at column 20, row 245",
       {3, 1, 1, 7},
       {10, 20, 7, 9, 10, 20, 8, 9},
       4,
       {{20, 245}}},
      {"slice Y-Z", {3, 1, 2, 7}, {7, 20, 30, 9, 8, 20, 30, 9}, 4, {{20, 225}}},
      {"slice Z-Y", {3, 1, 3, 7}, {7, 20, 30, 9, 8, 20, 30, 9}, 4, {{30, 235}}},
      {"slice Z-X", {3, 1, 4, 7}, {10, 7, 30, 9, 10, 8, 30, 9}, 4, {{30, 245}}},
      {"slice X-Z", {3, 1, 5, 7}, {10, 7, 30, 9, 10, 8, 30, 9}, 4, {{10, 225}}},
      // Profiles with ofs1 = 5, ofs2 = 9: along x y = 5, z = 9; along y z = 5, x = 9; along z
      // x = 5, y = 9. Each miss differs in one fixed coordinate.
      {"profile along x",
       {3, 0, 0, 5, 9},
       {30, 5, 9, 40, 31, 6, 9, 41, 32, 5, 8, 42},
       4,
       {{30, 215}}},
      {"profile along y",
       {3, 0, 1, 5, 9},
       {9, 30, 5, 40, 8, 31, 5, 41, 9, 32, 6, 42},
       4,
       {{30, 215}}},
      {"profile along z",
       {3, 0, 2, 5, 9},
       {5, 9, 30, 40, 6, 9, 31, 41, 5, 8, 32, 42},
       4,
       {{30, 215}}},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.name);
    const auto count = uint32_t(k.tuples.size() / k.size);
    const auto pic = render(k.setup, {element(5, k.tuples.data(), kInk, count)});
    expect_pixels(*pic, k.want, kInk);
  }
}

// Lines: the pairs (10, 40) and (60, 40) make a horizontal segment at row 215 when the first
// of a pair runs across, and a vertical one at column 40 when the second does.
TEST(ViewElements, LinesFollowTheirPairOrder) {
  static const uint8_t pairs[] = {10, 40, 60, 40};
  pixel_set across, up;
  for (int i = 10; i <= 60; ++i) across.insert({i, 215}), up.insert({40, 255 - i});
  struct line_case {
    view_setup setup;
    int kind;
    const pixel_set *want;
  };
  const line_case cases[] = {
      {{1}, 6, &across},        {{2, 1}, 9, &across},    {{2, 0, 0}, 6, &across},
      {{2, 0, 1}, 7, &across},  {{3, 1, 0}, 9, &across}, {{3, 1, 1}, 9, &up},
      {{3, 1, 2}, 10, &across}, {{3, 1, 3}, 10, &up},    {{3, 1, 4}, 11, &across},
      {{3, 1, 5}, 11, &up},     {{3, 0, 0}, 6, &across}, {{3, 0, 1}, 7, &across},
      {{3, 0, 2}, 8, &across},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE("kind " + std::to_string(k.kind) + " in " + describe(k.setup));
    expect_pixels(*render(k.setup, {element(uint8_t(k.kind), pairs, kInk, 2)}), *k.want, kInk);
  }
}

TEST(ViewElements, DiagonalLineFromCornerToCorner) {
  static const uint8_t pairs[] = {0, 0, 255, 255};
  pixel_set diagonal;
  for (int c = 0; c < 256; ++c) diagonal.insert({c, 255 - c});
  expect_pixels(*render({1}, {element(6, pairs, kInk, 2)}), diagonal, kInk);
}

// A line's colour is blended by its alpha, once per pixel even where segments meet.
TEST(ViewElements, LineBlendsByItsAlpha) {
  static const uint8_t pairs[] = {10, 10, 20, 10, 20, 20};
  const auto pic = render({1}, {element(6, pairs, 0x80FF0000u, 3)});
  for (const auto &[c, r] : {std::pair{10, 245}, {15, 245}, {20, 245}, {20, 240}, {20, 235}})
    EXPECT_EQ(pic->at(c, r), 0xFFFF7F7Fu) << c << "," << r;
  EXPECT_EQ(pic->at(21, 245), kWhitePx);
  EXPECT_EQ(pic->at(20, 246), kWhitePx);
}

// A long line may be drawn in pieces; no segment may be lost between two of them. The first n
// points alternate between columns 0 and 1 of the bottom row, the rest between 200 and 199, so
// only the segment from point n - 1 to point n covers columns 2-198. n runs over every place
// near a power of two where a piece could end.
TEST(ViewElements, LongLineKeepsEverySegment) {
  pixel_set bottom;
  for (int c = 0; c <= 200; ++c) bottom.insert({c, 255});
  for (int power = 256; power <= 4096; power *= 2)
    for (int n = power - 3; n <= power + 3; ++n) {
      std::vector<uint8_t> pairs;
      for (int i = 0; i < 5000; ++i) {
        pairs.push_back(uint8_t(i < n ? i % 2 : 200 - i % 2));
        pairs.push_back(0);
      }
      SCOPED_TRACE("jump after point " + std::to_string(n));
      expect_pixels(*render({1}, {element(6, pairs.data(), kInk, 5000)}), bottom, kInk);
    }
}

// Repeated points add nothing and take nothing away, the end pixel included.
TEST(ViewElements, RepeatedPointsKeepTheEndPixel) {
  static const uint8_t pairs[] = {0, 0, 200, 0, 200, 0, 200, 0};
  pixel_set bottom;
  for (int c = 0; c <= 200; ++c) bottom.insert({c, 255});
  expect_pixels(*render({1}, {element(6, pairs, kInk, 4)}), bottom, kInk);
}

TEST(ViewElements, InputsThatDrawNothing) {
  static const uint8_t one[] = {10, 10};
  struct nothing_case {
    const char *name;
    view_setup setup;
    orvex_view1s_t element;
  };
  const nothing_case cases[] = {
      {"a line of one point", {1}, element(6, one, kInk, 1)},
      {"a 2-D line of one point", {2, 1}, element(9, one, kInk, 1)},
      {"a 3-D line of one point", {3, 0, 2}, element(8, one, kInk, 1)},
      {"a line of no points and no data", {1}, element(6, nullptr, kInk, 0)},
      {"scatter of no points and no data", {3, 1, 0}, element(5, nullptr, kInk, 0)},
      {"an image without data", {2, 1}, element(1, nullptr)},
      {"dots without data", {3, 0, 1}, element(3, nullptr)},
      {"points without data", {1}, element(5, nullptr, kInk, 100)},
  };
  for (const auto &k : cases) EXPECT_TRUE(all_white(*render(k.setup, {k.element}))) << k.name;
}

// A scatter point is written as it is: alpha 0 makes it transparent, alpha 0x80 half.
TEST(ViewElements, ScatterAlphaWrittenAsIs) {
  static const uint8_t points[] = {3, 4, 5, 6};
  const auto pic =
      render({1}, {element(5, points, 0x00FF0000u, 1), element(5, points + 2, 0x80123456u, 1)});
  EXPECT_EQ(pic->at(3, 251), 0x00FF0000u);
  EXPECT_EQ(pic->at(5, 249), 0x80123456u);
}

// Images replace every pixel, dots only their own: the later element wins.
TEST(ViewElements, OrderOfImageAndDots) {
  const uint8_t *image = coordinate_volume() + 9 * 196608;
  static uint8_t dots[256 * 256];
  for (auto &d : dots) d = 100;
  const auto image_then_dots = render({2, 0, 0, 3}, {element(1, image), element(3, dots, kInk)});
  const auto dots_then_image = render({2, 0, 0, 3}, {element(3, dots, kInk), element(1, image)});
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(image_then_dots->at(c, 155), kInk);
    EXPECT_EQ(image_then_dots->at(c, 154), coordinate_pixel(c, 3, 9));
    EXPECT_EQ(dots_then_image->at(c, 155), coordinate_pixel(c, 3, 9));
  }
}

// Without elements nothing is drawn: a new picture stays transparent, an old one keeps its
// content; chg_view with no elements keeps the old ones.
TEST(ViewElements, NoElementsKeepThePicture) {
  static uint8_t zeros[256 * 256] = {};
  const orvex_view1s_t dots[] = {element(3, zeros, kInk)};
  {
    orvex_class_view1v_t v;
    v.draw_pic();
    for (const uint32_t p : v.bmp_1d->px) ASSERT_EQ(p, 0u);
  }
  orvex_class_view2v_t v;
  v.chg_view(nullptr, 0);
  v.draw_pic();
  EXPECT_EQ(v.bmp_2d->at(0, 0), 0u);
  v.chg_view(dots, 1);
  EXPECT_EQ(v.bmp_2d->at(7, 255), kInk);
  v.chg_view(nullptr, 0);
  v.chg_view(nullptr, 5);  // no list: ignored rather than read
  v.chg_view(dots, 0);
  EXPECT_EQ(v.view, dots);
  EXPECT_EQ(v.elem, 1u);
  v.ofs = 1;  // the dots' row 1 is also all zeros: the same picture
  v.draw_pic();
  EXPECT_EQ(v.bmp_2d->at(7, 255), kInk);
}

// The descriptors and their data are read again at every redraw.
TEST(ViewElements, RedrawReadsTheDataAgain) {
  static uint8_t values[256] = {};
  orvex_view1s_t dots[] = {element(3, values, kInk)};
  orvex_class_view1v_t v;
  v.chg_view(dots, 1);
  EXPECT_EQ(v.bmp_1d->at(0, 255), kInk);
  values[0] = 255;
  dots[0].color = 0xFF00FF00u;
  v.draw_pic();
  EXPECT_EQ(v.bmp_1d->at(0, 255), kWhitePx);
  EXPECT_EQ(v.bmp_1d->at(0, 0), 0xFF00FF00u);
}

}  // namespace
}  // namespace kx::views::test
