// Images, tinted values and dots in every view, mode and orientation, against pictures built
// from the rules of each mode: which entry of the caller's array each pixel shows.
#include <gtest/gtest.h>

#include <array>

#include "views_test_support.h"

namespace kx::views::test {
namespace {

// Renders one element at a time and compares the whole picture with one computed from a rule that
// gives the colour for a row and column. The rules read the same coordinate and value patterns
// that fill the caller's arrays, so a swapped axis or wrong offset shows up as a difference. Rows
// count from the top while values and vertical coordinates grow upwards, which is why 255 - r
// recurs throughout. Each table row goes through check, which names the case and its setup when it
// fails.
constexpr uint32_t kDot = 0xFF204060u;

// Data coordinates from axis letters: coords("ZX", {12, 5}, 'Y', 7) is x 5, y 7, z 12.
struct xyz {
  // Indexed by letter minus 'X', so x, y and z sit at 0, 1 and 2.
  unsigned v[3] = {0, 0, 0};
  unsigned x() const { return v[0]; }
  unsigned y() const { return v[1]; }
  unsigned z() const { return v[2]; }
};
// The two letters and the fixed one must all differ. A repeated letter would overwrite one
// coordinate and leave another at 0.
xyz coords(const char *letters, std::array<unsigned, 2> values, char fixed, unsigned at) {
  xyz p;
  p.v[letters[0] - 'X'] = values[0];
  p.v[letters[1] - 'X'] = values[1];
  p.v[fixed - 'X'] = at;
  return p;
}
// The axis not named in a pair, found by subtracting from the sum of the three codes: for "ZX",
// 267 - 90 - 88 is 89, which is 'Y'.
char third(const char *two) { return char('X' + 'Y' + 'Z' - two[0] - two[1]); }

// Fades each channel from 255 at value 0 to the colour's own channel at value 255. For value 128
// and channel 0 that is (128 * -255 + 65025) / 255 = 127. The sum is never negative, its lowest
// being 255 * -255 + 65025 = 0, so the division always rounds down. The top byte of the colour is
// ignored and the result is opaque.
uint32_t tint(uint8_t v, uint32_t color) {
  const int32_t ch[3] = {int32_t(color & 0xFF), int32_t(color >> 8 & 0xFF),
                         int32_t(color >> 16 & 0xFF)};
  uint32_t out = 0xFF000000u;
  for (int i = 0; i < 3; ++i) out |= uint32_t((v * (ch[i] - 255) + 65025) / 255) << (8 * i);
  return out;
}

// An element, the view state to draw it in, and the rule for the picture it must give.
struct content_case {
  std::string name;
  view_setup setup;
  orvex_view1s_t element;
  pixel_rule want;
};

void check(const content_case &k) {
  SCOPED_TRACE(k.name + " in " + describe(k.setup));
  const auto got = render(k.setup, {k.element});
  const auto want = picture_of(k.want);
  // The difference is a text, empty when the pictures are equal.
  EXPECT_EQ(picture_diff(*got, *want), "");
}

// A dot sits as many rows above the bottom as its value: value 40 is at row 215, and the rest of
// that column is white.
uint32_t dot_or_white(int r, unsigned value) { return r == 255 - int(value) ? kDot : kWhitePx; }

TEST(ViewContent, OneDimensionalView) {
  static uint8_t ramp[256], zeros[256] = {}, full[256];
  for (int i = 0; i < 256; ++i) ramp[i] = uint8_t(i), full[i] = 255;
  // One z plane holds 256 * 256 pixels of 3 bytes, 196608 in all, so this is the plane at z = 5.
  const uint8_t *plane5 = coordinate_volume() + 5 * 196608;
  const content_case cases[] = {
      {"value-colour image",
       {1},
       element(2, plane5),
       [](int r, int c) { return coordinate_pixel(c, 255 - r, 5); }},
      {"dots of a ramp: the diagonal",
       {1},
       element(3, ramp, kDot),
       [](int r, int c) { return dot_or_white(r, c); }},
      {"dots of zeros: the bottom row",
       {1},
       element(3, zeros, kDot),
       [](int r, int) { return r == 255 ? kDot : kWhitePx; }},
      {"dots of 255: the top row",
       {1},
       element(3, full, kDot),
       [](int r, int) { return r == 0 ? kDot : kWhitePx; }},
      {"dots take the low 24 bits of the colour",
       {1},
       element(3, zeros, 0x00204060u),
       [](int r, int) { return r == 255 ? kDot : kWhitePx; }},
  };
  for (const auto &k : cases) check(k);
}

TEST(ViewContent, TwoDimensionalView) {
  const uint8_t *vol = coordinate_volume();
  const uint8_t *plane5 = vol + 5 * 196608;
  const uint8_t *values = value_volume();  // plane z = 0 is the [y][x] value image
  const uint32_t tint_color = 0xFF3080C0u;
  // The coordinate held fixed in the row and column cases. Those that draw an image along one axis
  // repeat the same line in every picture row, so their rules ignore r.
  const uint8_t ofs = 77;
  const content_case cases[] = {
      {"plane image",
       {2, 1},
       element(1, plane5),
       [](int r, int c) { return coordinate_pixel(c, 255 - r, 5); }},
      {"plane tinted values",
       {2, 1},
       element(4, values, tint_color),
       [=](int r, int c) { return tint(value_at(c, 255 - r, 0), tint_color); }},
      {"image row along x",
       {2, 0, 0, ofs},
       element(1, plane5),
       [=](int, int c) { return coordinate_pixel(c, ofs, 5); }},
      {"image column along y",
       {2, 0, 1, ofs},
       element(1, plane5),
       [=](int, int c) { return coordinate_pixel(ofs, c, 5); }},
      // The value-colour volume is [v][y][x]: the coordinate volume's z plays the value.
      {"value-colour plane along x",
       {2, 0, 0, ofs},
       element(2, vol),
       [=](int r, int c) { return coordinate_pixel(c, ofs, 255 - r); }},
      {"value-colour plane along y",
       {2, 0, 1, ofs},
       element(2, vol),
       [=](int r, int c) { return coordinate_pixel(ofs, c, 255 - r); }},
      {"dots along x",
       {2, 0, 0, ofs},
       element(3, values, kDot),
       [=](int r, int c) { return dot_or_white(r, value_at(c, ofs, 0)); }},
      {"dots along y",
       {2, 0, 1, ofs},
       element(3, values, kDot),
       [=](int r, int c) { return dot_or_white(r, value_at(ofs, c, 0)); }},
  };
  for (const auto &k : cases) check(k);
}

// Orientations 0-5 by their (horizontal, vertical) axes.
constexpr const char *kSlices[6] = {"XY", "YX", "YZ", "ZY", "ZX", "XZ"};
// Profile axes 0-2 by (along, fixed by ofs1, fixed by ofs2).
constexpr const char *kProfiles[3] = {"XYZ", "YZX", "ZXY"};

TEST(ViewContent, ThreeDimensionalSlices) {
  const uint8_t *vol = coordinate_volume();
  const uint8_t *values = value_volume();
  const uint32_t tint_color = 0xFFFF0000u;
  for (uint8_t o = 0; o < 6; ++o) {
    // Both ends of the fixed axis and one place between, so that the first and last planes of the
    // volume are read too.
    for (const uint8_t at : {uint8_t(0), uint8_t(77), uint8_t(255)}) {
      const char *axes = kSlices[o];
      const char fixed = third(axes);
      check(
          {std::string("colour slice ") + axes, {3, 1, o, at}, element(1, vol), [=](int r, int c) {
             // The first letter runs across and the second upwards. For "ZX" at 77, column 12 and
             // row 250 give z 12, x 5 and y 77.
             const xyz p = coords(axes, {unsigned(c), 255u - r}, fixed, at);
             return coordinate_pixel(p.x(), p.y(), p.z());
           }});
      check({std::string("tinted slice ") + axes,
             {3, 1, o, at},
             element(4, values, tint_color),
             [=](int r, int c) {
               const xyz p = coords(axes, {unsigned(c), 255u - r}, fixed, at);
               return tint(value_at(p.x(), p.y(), p.z()), tint_color);
             }});
    }
  }
}

TEST(ViewContent, ThreeDimensionalProfiles) {
  const uint8_t *vol = coordinate_volume();
  const uint8_t *values = value_volume();
  for (uint8_t a = 0; a < 3; ++a) {
    const char *axes = kProfiles[a];
    // Two different offsets, so that exchanging them would change the picture.
    const uint8_t ofs1 = 11, ofs2 = 201;
    // The axes fixed by ofs1 and ofs2, in that order: for "YZX" the line runs along y with z = 11
    // and x = 201.
    const char fixed_letters[3] = {axes[1], axes[2], 0};
    // Captures by value, so the rules below carry their own copy of the letters and offsets.
    const auto point = [=](unsigned along) {
      xyz p = coords(fixed_letters, {ofs1, ofs2}, axes[0], along);
      return p;
    };
    check({std::string("colour line along ") + axes[0],
           {3, 0, a, ofs1, ofs2},
           element(1, vol),
           [=](int, int c) {
             const xyz p = point(c);
             return coordinate_pixel(p.x(), p.y(), p.z());
           }});
    check({std::string("dots along ") + axes[0],
           {3, 0, a, ofs1, ofs2},
           element(3, values, kDot),
           [=](int r, int c) {
             const xyz p = point(c);
             return dot_or_white(r, value_at(p.x(), p.y(), p.z()));
           }});
  }
}

// The tint of blue 255: value 0 is white, 255 blue, 128 has 127 in green and
// red; every value against the integer formula for colours at the channel extremes.
TEST(ViewContent, TintedValueFormula) {
  // Each row holds 0 to 255 in order, so the column number is the value and any row serves for the
  // checks.
  static uint8_t image[256 * 256];
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) image[y * 256 + x] = uint8_t(x);
  const auto pic = render({2, 1}, {element(4, image, 0xFF0000FFu)});
  EXPECT_EQ(pic->at(0, 100), 0xFFFFFFFFu);
  EXPECT_EQ(pic->at(255, 100), 0xFF0000FFu);
  EXPECT_EQ(pic->at(128, 100), 0xFF7F7FFFu);
  // The top bytes differ on purpose: the expected pixels are opaque whatever alpha the colour
  // carries.
  for (const uint32_t color : {0x00000000u, 0x00FFFFFFu, 0x12345678u, 0xFF01FE80u}) {
    const auto p = render({2, 1}, {element(4, image, color)});
    for (int v = 0; v < 256; ++v) ASSERT_EQ(p->at(v, 3), tint(uint8_t(v), color)) << v;
  }
}

}  // namespace
}  // namespace kx::views::test
