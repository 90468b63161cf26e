// Mouse positions to data coordinates in every mode, the zoomed display, the clipboard texts and
// the offset labels.
#include "view_display.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "picture_image.h"
#include "view1_renderer.h"
#include "view2_renderer.h"
#include "view3_renderer.h"
#include "views_test_support.h"

namespace kx::views::test {
namespace {

TEST(ViewDisplay, MouseToPicture) {
  // mx and my are pixels of the enlarged picture, sx and sy the zoom factors. Where inside is
  // false, column and row are fillers and are not compared.
  struct mouse_case {
    int mx, my;
    unsigned sx, sy;
    bool inside;
    int column, row;
  };
  const mouse_case cases[] = {
      {100, 100, 3, 2, true, 33, 50},      // zoom 3 x 2
      {511, 0, 2, 1, true, 255, 0},        // 1-D at zoom 2 x 1 reports x = 255
      {0, 0, 1, 1, true, 0, 0},            //
      {255, 255, 1, 1, true, 255, 255},    //
      {1279, 1279, 5, 5, true, 255, 255},  //
      {1280, 0, 5, 5, false, 0, 0},        // just past the enlarged picture
      {0, 256, 1, 1, false, 0, 0},         //
      {-1, 0, 1, 1, false, 0, 0},          //
      {10, 10, 0, 1, false, 0, 0},         // factors outside 1-5
      {10, 10, 1, 6, false, 0, 0},         //
  };
  for (const auto &k : cases) {
    // The expected values are whole-number quotients: 100 / 3 = 33 and 100 / 2 = 50 in the first
    // case.
    const auto p = mouse_to_picture(k.mx, k.my, k.sx, k.sy);
    ASSERT_EQ(p.has_value(), k.inside) << k.mx << "," << k.my;
    if (!p) continue;
    EXPECT_EQ(p->column, k.column);
    EXPECT_EQ(p->row, k.row);
    EXPECT_EQ(p->pic_x(), k.column);
    // Rows count down from the top, while pic_y counts up from the bottom as data coordinates do:
    // row 50 is pic_y 205.
    EXPECT_EQ(p->pic_y(), 255 - k.row);
  }
}

TEST(ViewDisplay, TwoDimensionalReadout) {
  orvex_class_view2v_t v;
  // Zoom 3 x 2, mouse (100, 100) in the plane: x = 33, y = 205.
  v.view_dim = 1;
  const auto p = mouse_to_picture(100, 100, 3, 2);
  ASSERT_TRUE(p);
  EXPECT_EQ(v.readout(p->pic_x(), p->pic_y()), (std::array<uint32_t, 2>{33, 205}));
  // Profile along y at offset 40, picture column 7: (x = 40, y = 7).
  v.view_dim = 0;
  v.view_xy = 1;
  v.ofs = 40;
  // A profile has one running coordinate, so the height 123 must not turn up in the result.
  EXPECT_EQ(v.readout(7, 123), (std::array<uint32_t, 2>{40, 7}));
  v.view_xy = 0;
  EXPECT_EQ(v.readout(7, 123), (std::array<uint32_t, 2>{7, 40}));
}

TEST(ViewDisplay, ThreeDimensionalReadout) {
  struct readout_case {
    uint8_t mode, axis;
    std::array<uint32_t, 3> want;  // for pic_x 30, pic_y 60, ofs1 5, ofs2 9, ofs3 7
  };
  // Mode 1 is a slice, where axes 0 and 1, 2 and 3, 4 and 5 show the same plane with its
  // directions swapped. Mode 0 is a profile along x, y or z, and there pic_y 60 appears in no
  // result.
  const readout_case cases[] = {
      {1, 0, {30, 60, 7}}, {1, 1, {60, 30, 7}}, {1, 2, {7, 30, 60}},
      {1, 3, {7, 60, 30}}, {1, 4, {60, 7, 30}}, {1, 5, {30, 7, 60}},
      {0, 0, {30, 5, 9}},  {0, 1, {9, 30, 5}},  {0, 2, {5, 9, 30}},
  };
  orvex_class_view3v_t v;
  v.ofs1 = 5;
  v.ofs2 = 9;
  v.ofs3 = 7;
  for (const auto &k : cases) {
    // The mode decides which axis field counts: view_xy2 for slices, view_xy1 for profiles.
    v.view_dim = k.mode;
    (k.mode ? v.view_xy2 : v.view_xy1) = k.axis;
    EXPECT_EQ(v.readout(30, 60), k.want) << int(k.mode) << "/" << int(k.axis);
  }
  // Slice Z-X at ofs3 7: picture column 12, row 250 at zoom 1 is (x 5, y 7, z 12).
  v.view_dim = 1;
  v.view_xy2 = 4;
  // Column 12 runs along z, and row 250 is pic_y 255 - 250 = 5, which runs along x.
  const auto p = mouse_to_picture(12, 250, 1, 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(v.readout(p->pic_x(), p->pic_y()), (std::array<uint32_t, 3>{5, 7, 12}));
}

TEST(ViewDisplay, OffsetLabels) {
  using labels = std::array<const char *, 2>;
  // Compares the characters; == on the pointers themselves would compare addresses.
  const auto eq = [](labels a, const char *x, const char *y) {
    return std::string(a[0]) == x && std::string(a[1]) == y;
  };
  // The fixed axes follow the running one in cyclic order: after x come y and z, after y come z
  // and x, after z come x and y.
  EXPECT_TRUE(eq(orvex_class_view3v_t::ofs_labels(0), "Y", "Z"));
  EXPECT_TRUE(eq(orvex_class_view3v_t::ofs_labels(1), "Z", "X"));
  EXPECT_TRUE(eq(orvex_class_view3v_t::ofs_labels(2), "X", "Y"));
}

TEST(ViewDisplay, ClipboardTexts) {
  // Static storage keeps 64 KiB off the stack.
  static uint8_t zeros[256 * 256] = {};
  const orvex_view1s_t dots[] = {element(3, zeros)};

  orvex_class_view2v_t v2;
  EXPECT_FALSE(v2.copy_pic()) << "no elements, nothing to copy";
  v2.chg_view(dots, 1);
  v2.ofs = 12;
  // The running axis is named bare and the fixed one with its value, so this is the profile along
  // x at y = 12.
  EXPECT_EQ(v2.copy_pic()->text, "[X Y=12]");
  v2.view_xy = 1;
  EXPECT_EQ(v2.copy_pic()->text, "[Y X=12]");
  v2.view_dim = 1;
  EXPECT_EQ(v2.copy_pic()->text, "") << "the plane copies the picture only";
  // Equal pointers show that the result refers to the renderer's own bitmap and not to a copy.
  EXPECT_EQ(v2.copy_pic()->picture, v2.bmp_2d.get());

  orvex_class_view3v_t v3;
  EXPECT_FALSE(v3.copy_pic());
  v3.chg_view(dots, 1);
  v3.ofs1 = 5;
  v3.ofs2 = 9;
  v3.ofs3 = 200;
  struct text_case {
    uint8_t mode, axis;
    const char *want;
  };
  // Both orders of a slice give the same text, as it names the plane and the fixed coordinate. A
  // profile puts its offsets in their roles: along y, ofs1 = 5 is z and ofs2 = 9 is x, which reads
  // [X=9 Y Z=5].
  const text_case cases[] = {
      {1, 0, "[X-Y Z=200]"}, {1, 1, "[X-Y Z=200]"}, {1, 2, "[Y-Z X=200]"},
      {1, 3, "[Y-Z X=200]"}, {1, 4, "[Z-X Y=200]"}, {1, 5, "[Z-X Y=200]"},
      {0, 0, "[X Y=5 Z=9]"}, {0, 1, "[X=9 Y Z=5]"}, {0, 2, "[X=5 Y=9 Z]"},
  };
  for (const auto &k : cases) {
    v3.view_dim = k.mode;
    (k.mode ? v3.view_xy2 : v3.view_xy1) = k.axis;
    EXPECT_EQ(v3.copy_pic()->text, k.want);
  }

  orvex_class_view1v_t v1;
  // This result is used without an empty state, unlike those of the 2-D and 3-D views, which can
  // be tested for having nothing to copy.
  EXPECT_EQ(v1.copy_pic().picture, v1.bmp_1d.get()) << "the 1-D view copies even when empty";
  EXPECT_EQ(v1.copy_pic().text, "");
}

// The image a window shows or copies is the picture itself: same pixels, alpha included, and
// drawing on it changes the picture.
TEST(ViewDisplay, PictureAsImage) {
  auto pic =
      picture_of([](int r, int c) { return uint32_t((r * 3) << 24 | r << 16 | c << 8 | 7); });
  // as_const selects the overload for reading. The image made from the non-const picture below has
  // to share its pixels, or setPixel would change a detached copy and the last check would fail.
  const QImage shown = image_of(std::as_const(*pic));
  ASSERT_EQ(shown.size(), QSize(256, 256));
  for (const auto &[c, r] : {std::pair{0, 0}, {255, 0}, {3, 200}, {255, 255}})
    EXPECT_EQ(shown.pixel(c, r), pic->at(c, r));
  QImage drawn = image_of(*pic);
  drawn.setPixel(4, 5, 0x80112233u);
  EXPECT_EQ(pic->at(4, 5), 0x80112233u);
}

TEST(ViewDisplay, ZoomByNearestNeighbour) {
  // The low 16 bits hold row and column, so no two pixels are equal and a pixel taken from the
  // wrong place is noticed.
  auto pic = picture_of([](int r, int c) { return uint32_t(r << 8 | c | (r ^ c) << 24); });
  for (unsigned sx = 1; sx <= 5; ++sx)
    for (unsigned sy = 1; sy <= 5; ++sy) {
      const auto out = zoomed(*pic, sx, sy);
      ASSERT_EQ(out.size(), 256u * sx * 256u * sy);
      const size_t width = 256 * sx;
      // Built by division from the target side: at zoom 3 x 2 the output pixel (100, 100) comes
      // from picture pixel (33, 50).
      std::vector<uint32_t> want(out.size());
      for (size_t y = 0; y < 256u * sy; ++y)
        for (size_t x = 0; x < width; ++x) want[y * width + x] = pic->at(int(x / sx), int(y / sy));
      EXPECT_TRUE(out == want) << "zoom " << sx << " x " << sy;
    }
  // Factors outside 1 to 5 give an empty result.
  EXPECT_TRUE(zoomed(*pic, 0, 1).empty());
  EXPECT_TRUE(zoomed(*pic, 6, 1).empty());
  // Into a wider buffer: the pixels past the picture's width stay as they were.
  std::vector<uint32_t> wide(600 * 512, 7u);
  ASSERT_TRUE(zoom_nearest(*pic, 2, 2, wide.data(), 600));
  // At zoom 2, output row 1 still shows picture row 0, and column 511 is picture column 255.
  // Column 512 is the first one past the picture.
  EXPECT_EQ(wide[1 * 600 + 511], pic->at(255, 0));
  EXPECT_EQ(wide[1 * 600 + 512], 7u);
  // Zoom 3 needs 768 pixels in a row, one more than this stride.
  EXPECT_FALSE(zoom_nearest(*pic, 3, 1, wide.data(), 767)) << "stride too small";
}

}  // namespace
}  // namespace kx::views::test
