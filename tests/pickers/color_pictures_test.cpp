// Every pixel of the computed palettes and work areas against their formulas.
#include <gtest/gtest.h>

#include <functional>

#include "color_drawing.h"
#include "color_planes.h"
#include "color_reference.h"

namespace kx::pickers {
namespace {

// Compares drawn pictures pixel by pixel with formulas. A test has a palette or work area drawn,
// then expect_picture walks it, reads each pixel as three bytes in B, G, R order and asks a
// callback for the expected colour. Hand-worked pixels back this up, so an error common to the
// library and the reference formulas can still show. The last test covers the object that owns the
// pictures and reads the corner colours from the caller's array.
ref::Bgr at(const QImage &pic, int x, int y) {
  const uchar *p = pic.constScanLine(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Blue is the low byte and red the third; the narrowing casts drop whatever lies above. 0x102030
// gives b 0x30, g 0x20, r 0x10.
ref::Bgr of_rgb(uint32_t rgb) { return {uint8_t(rgb), uint8_t(rgb >> 8), uint8_t(rgb >> 16)}; }

// Compares a whole picture; reports the first few differences only.
void expect_picture(const QImage &pic, int w, int h, const std::function<ref::Bgr(int, int)> &want,
                    const char *what) {
  // These assertions come before any pixel is read, because at() relies on three bytes per pixel
  // and on coordinates inside the picture. A failure leaves only this helper; the calling test
  // goes on.
  ASSERT_EQ(pic.format(), QImage::Format_BGR888) << what;
  ASSERT_EQ(pic.width(), w) << what;
  ASSERT_EQ(pic.height(), h) << what;
  // The count is tested in both loop conditions, so a picture that is wrong everywhere reports
  // five pixels and not tens of thousands.
  int bad = 0;
  for (int y = 0; y < h && bad < 5; ++y)
    for (int x = 0; x < w && bad < 5; ++x)
      if (!(at(pic, x, y) == want(x, y))) {
        ++bad;
        ADD_FAILURE() << what << " at (" << x << "," << y << ")";
      }
}

TEST(ComputedPalettes, EveryPixelFollowsItsFormula) {
  using F = std::function<ref::Bgr(int, int)>;
  // k is the brightness of a row, 255 at the top and 0 at the bottom.
  auto k = [](int y) { return 255 - y; };
  // f scales k by the column, from 0 at the left to k itself at the right. The integer division
  // truncates: x = 100, y = 55 gives 100 * 200 / 255 = 78.
  auto f = [](int x, int y) { return unsigned(x) * unsigned(255 - y) / 255u; };
  auto b = [](unsigned b, unsigned g, unsigned r) {
    return ref::Bgr{uint8_t(b), uint8_t(g), uint8_t(r)};
  };
  // Palette 0 is the only one 400 wide. Dividing by 399 makes its last column hue 255, the same
  // direction as hue 0, so both edges match.
  const struct {
    int index, w;
    F want;
  } cases[] = {
      {0, 400, [](int x, int y) { return ref::hsy2rgb(x * 255.0 / 399.0, 255, 255 - y); }},
      {1, 256, [](int x, int y) { return ref::yiq2rgb(127.5, x, y); }},
      {2, 256, [&](int x, int y) { return b(0, y, x); }},
      {3, 256, [&](int x, int y) { return b(y, x, 0); }},
      {4, 256, [&](int x, int y) { return b(x, 0, y); }},
      {5, 256, [&](int x, int y) { return b(255, 255 - y, 255 - x); }},
      {6, 256, [&](int x, int y) { return b(255 - y, 255 - x, 255); }},
      {7, 256, [&](int x, int y) { return b(255 - x, 255, 255 - y); }},
      {8, 256, [&](int x, int y) { return b(f(x, y), f(x, y), k(y)); }},
      {9, 256, [&](int x, int y) { return b(f(x, y), k(y), k(y)); }},
      {10, 256, [&](int x, int y) { return b(f(x, y), k(y), f(x, y)); }},
      {11, 256, [&](int x, int y) { return b(k(y), k(y), f(x, y)); }},
      {12, 256, [&](int x, int y) { return b(k(y), f(x, y), f(x, y)); }},
      {13, 256, [&](int x, int y) { return b(k(y), f(x, y), k(y)); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    expect_picture(draw_computed_palette(c.index), c.w, 256, c.want, "palette");
  }
}

TEST(ComputedPalettes, ChosenPixels) {
  struct Case {
    int index, x, y;
    ref::Bgr want;
  } cases[] = {
      {0, 0, 0, {255, 255, 255}},      // luma 255: white whatever the hue
      {0, 399, 255, {0, 0, 0}},        // luma 0: black
      {1, 128, 128, {127, 126, 128}},  // I and Q half a step above the centre: b 127.73, g 126.99
      {8, 0, 0, {0, 0, 255}},          // pure red top-left
      {8, 255, 0, {255, 255, 255}},    // white top-right
      {8, 100, 255, {0, 0, 0}},        // black along the bottom
      {11, 0, 0, {255, 255, 0}},       // cyan
      {13, 128, 128, {127, 63, 127}},  // k = 127, f = 128*127/255 = 63
      {5, 0, 0, {255, 255, 255}},     {6, 255, 255, {0, 0, 255}},
  };
  for (const Case &c : cases) {
    const QImage pic = draw_computed_palette(c.index);
    EXPECT_EQ(at(pic, c.x, c.y), c.want) << c.index << " (" << c.x << "," << c.y << ")";
  }
  // Hue 1 at mid luma and hue 0 is a red: red the largest byte.
  const ref::Bgr red = at(draw_computed_palette(0), 0, 128);
  // Luma is 127 here and chroma is scaled to almost 255, so red overshoots and clamps to 255,
  // green falls just below 0 and clamps to 0, and blue stays near 127.
  EXPECT_GT(red.r, red.g);
  EXPECT_GT(red.r, red.b);
}

// 14 is the first index past the last palette, and -1 guards the lower end.
TEST(ComputedPalettes, UnknownIndexGivesNoPicture) {
  EXPECT_TRUE(draw_computed_palette(14).isNull());
  EXPECT_TRUE(draw_computed_palette(-1).isNull());
}

// Chroma grows from 0 at the left edge to 255 at the right, and luma falls from 255 in the top row
// to 0 in the bottom row. The divisors 127 and 63 make the outer pixels hit these ends exactly.
TEST(WorkAreas, WorkOneIsThePlaneOfTheCurrentHue) {
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF00, 0x3060C0};
  for (uint32_t rgb : colours) {
    QImage pic = new_picture(128, 64);
    draw_work1(pic, rgb);
    const double hue = ref::hue_of(rgb & 0xFF, (rgb >> 8) & 0xFF, rgb >> 16);
    expect_picture(
        pic, 128, 64,
        [&](int x, int y) { return ref::hsy2rgb(hue, x * 255.0 / 127.0, (63 - y) * 255.0 / 63.0); },
        "work 1");
  }
  // Black gives hue 0: reds towards the right.
  QImage pic = new_picture(128, 64);
  draw_work1(pic, 0);
  const ref::Bgr right = at(pic, 127, 31);
  // Row 31 has luma of about 129.5, giving red 255, green 0 and blue 129, so the margin of 100
  // holds for both comparisons.
  EXPECT_GT(right.r, right.g + 100);
  EXPECT_GT(right.r, right.b + 100);
  const ref::Bgr left = at(pic, 0, 31);  // chroma 0: grey
  EXPECT_EQ(left.b, left.g);
  EXPECT_EQ(left.g, left.r);
  EXPECT_EQ(at(pic, 64, 0), (ref::Bgr{255, 255, 255}));
  EXPECT_EQ(at(pic, 64, 63), (ref::Bgr{0, 0, 0}));
}

TEST(WorkAreas, WorkTwoBlendsTheCorners) {
  const uint32_t corners[4] = {0x102030, 0xFFFFFF, 0x000000, 0x80FF01};
  QImage pic = new_picture(128, 128);
  draw_work2(pic, corners);
  expect_picture(
      pic, 128, 128,
      [&](int x, int y) {
        uint8_t out[3];
        for (int i = 0; i < 3; ++i) {
          const uint64_t c[4] = {(corners[0] >> 8 * i) & 255, (corners[1] >> 8 * i) & 255,
                                 (corners[2] >> 8 * i) & 255, (corners[3] >> 8 * i) & 255};
          // Bilinear blend in integers: the four weights add up to 128 * 128 = 16384, and adding
          // 8192 rounds to nearest. For 0 to 255 at x = 127, y = 0 this is (127 * 255 * 128 +
          // 8192) / 16384 = 253.
          out[i] = uint8_t((((128 - x) * c[0] + x * c[1]) * (128 - y) +
                            ((128 - x) * c[2] + x * c[3]) * y + 8192) /
                           16384);
        }
        return ref::Bgr{out[0], out[1], out[2]};
      },
      "work 2");
  // Worked by hand: 0 -> 255 along the top stops at 253 in the last column; the far corner
  // from black is one step short.
  const uint32_t ramp[4] = {0x000000, 0xFFFFFF, 0x000000, 0x000000};
  draw_work2(pic, ramp);
  struct Case {
    int x, y;
    uint8_t v;
  } cases[] = {{0, 0, 0}, {127, 0, 253}, {0, 127, 0}, {127, 127, 2}, {64, 64, 64}};
  // The ramp is grey, so comparing green alone is enough.
  for (const Case &c : cases) EXPECT_EQ(at(pic, c.x, c.y).g, c.v) << c.x << "," << c.y;
  draw_work2(pic, corners);
  EXPECT_EQ(at(pic, 0, 0), of_rgb(corners[0]));
  // The largest byte of this corner is 48, and 48 * 128 + 8192 = 14336 is below 16384, so each
  // channel becomes 0.
  EXPECT_EQ(at(pic, 0, 127), (ref::Bgr{0, 0, 0}));  // one row of the top colour rounds away
  // x and y stop at 127 of 128 steps, so the other three corners keep a small weight and the last
  // pixel does not reach its own corner colour.
  EXPECT_FALSE(at(pic, 127, 127) == of_rgb(corners[3]));
}

TEST(WorkAreas, StripAndSwatch) {
  uint32_t stored[22];
  // The largest factor is 22, so no byte carries into the next and each slot gets a colour of its
  // own.
  for (int i = 0; i < 22; ++i) stored[i] = 0x010203u * (i + 1) | 0xFF000000u;  // top byte ignored
  QImage strip = new_picture(374, 20);
  draw_work3(strip, stored);
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(at(strip, 17 * i, 0), of_rgb(stored[i]));
    // Slots are 17 pixels wide and 22 * 17 = 374. Checking the first and last column of each one
    // catches a boundary that is off by a pixel.
    EXPECT_EQ(at(strip, 17 * i + 16, 19), of_rgb(stored[i]));
  }
  EXPECT_EQ(work3_slot(0), 0);
  EXPECT_EQ(work3_slot(16), 0);
  EXPECT_EQ(work3_slot(17), 1);
  EXPECT_EQ(work3_slot(373), 21);
  // Positions outside the strip go to the nearest end slot, so the result can always index the 22
  // stored colours.
  EXPECT_EQ(work3_slot(5000), 21);
  EXPECT_EQ(work3_slot(-3), 0);
  QImage swatch = new_picture(56, 20);
  draw_swatch(swatch, 0xAB123456);
  EXPECT_EQ(pixel_rgb(swatch, 0, 0), 0x123456u);
  EXPECT_EQ(pixel_rgb(swatch, 55, 19), 0x123456u);
  // Column 56 is one past the right edge; reading there must give 0.
  EXPECT_EQ(pixel_rgb(swatch, 56, 0), 0u);
}

TEST(ColorDrawing, PicturesAndIndices) {
  uint32_t corners[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  ColorDrawing d(corners);
  EXPECT_EQ(d.palette().size(), QSize(200, 200));
  EXPECT_EQ(d.work1().size(), QSize(128, 64));
  EXPECT_EQ(d.work2().size(), QSize(128, 128));
  ASSERT_TRUE(d.draw_palette(0));
  EXPECT_EQ(d.palette().size(), QSize(400, 256));  // wider than the 260-pixel panel
  ASSERT_TRUE(d.draw_palette(5));
  // QImage copies share their data implicitly, and comparing them compares pixels, so this copy
  // shows that a refused index leaves the previous palette in place.
  const QImage before = d.palette();
  EXPECT_FALSE(d.draw_palette(20));
  EXPECT_FALSE(d.draw_palette(-1));
  EXPECT_EQ(d.palette(), before);
  d.draw_work2();
  EXPECT_EQ(pixel_rgb(d.work2(), 0, 0), 0xFF0000u);
  corners[0] = 0x00FF00;  // the drawing reads the corners where they live
  d.draw_work2();
  EXPECT_EQ(pixel_rgb(d.work2(), 0, 0), 0x00FF00u);
}

}  // namespace
}  // namespace kx::pickers
