// The named-colour tables and their pictures.
#include "named_colors.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "color_drawing.h"
#include "color_planes.h"
#include "font_substitutions.h"
#include "named_palette.h"

namespace kx::pickers {
namespace {

uint32_t colorref(int r, int g, int b) {
  return uint32_t(b) << 16 | uint32_t(g) << 8 | uint32_t(r);
}

std::u16string name(const orvex_class_color_colorname_t &row) { return row.name; }

TEST(NamedColors, CountsAndPaletteNames) {
  const struct {
    int index;
    const char16_t *title;
    size_t count;
  } cases[] = {{14, u"Web", 140},     {15, u"World", 285}, {16, u"Eorope", 206},
               {17, u"America", 177}, {18, u"Japan", 470}, {19, u"China", 319}};
  for (const auto &c : cases) {
    EXPECT_EQ(named_table(c.index).count, c.count) << c.index;
    EXPECT_EQ(std::u16string(ct_palette[c.index]), c.title);
  }
  EXPECT_EQ(std::u16string(ct_palette[0]), u"Hue 1");
  EXPECT_EQ(std::u16string(ct_palette[13]), u"Magenta");
  EXPECT_EQ(ct_palette[20], nullptr);
  EXPECT_EQ(named_table(13).rows, nullptr);
  EXPECT_EQ(named_table(20).rows, nullptr);
  for (int i = 14; i < 20; ++i)
    for (size_t r = 0; r < named_table(i).count; ++r) {
      ASSERT_NE(named_table(i).rows[r].name, nullptr);
      EXPECT_FALSE(name(named_table(i).rows[r]).empty()) << i << " row " << r;
      EXPECT_EQ(named_table(i).rows[r].color >> 24, 0u);
    }
}

TEST(NamedColors, FixedRows) {
  struct Case {
    const orvex_class_color_colorname_t *row;
    const char16_t *name;
    uint32_t color;
  } cases[] = {
      {&col_web[0], u"Black", colorref(0, 0, 0)},
      {&col_web[35], u"Midnightblue", colorref(25, 25, 112)},
      {&col_web[49], u"Cyan", colorref(0, 255, 255)},
      {&col_web[50], u"Aqua", colorref(0, 255, 255)},
      {&col_web[27], u"Azure", colorref(240, 255, 255)},
      {&col_web[139], u"Mediumslateblue", colorref(123, 104, 238)},
      {&col_world[0], u"Coral Red", colorref(239, 133, 125)},
      {&col_world[1], u"Poppy Red", colorref(234, 85, 80)},
      {&col_world[2], u"Red", colorref(234, 85, 80)},
      {&col_world[284], u"Black", colorref(0, 0, 0)},
      {&col_europe[0], u"Baby Pink", colorref(255, 198, 214)},
      {&col_america[0], u"American Red", colorref(191, 10, 48)},
      {&col_america[1], u"Buckeye Red", colorref(255, 0, 0)},
      {&col_japan[0], u"桜色", colorref(254, 244, 244)},
      {&col_china[0], u"粉鳳仙", colorref(234, 192, 206)},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(name(*c.row), c.name);
    EXPECT_EQ(c.row->color, c.color) << std::string(QString::fromStdU16String(c.name).toUtf8());
  }
}

TEST(NamedColors, WebNamesAreCapitalisedAndGray) {
  for (const auto &row : col_web) {
    const QString n = QString::fromUtf16(row.name);
    EXPECT_TRUE(n[0].isUpper()) << n.toStdString();
    EXPECT_EQ(n.mid(1), n.mid(1).toLower()) << n.toStdString();
    EXPECT_FALSE(n.contains("grey")) << n.toStdString();
  }
}

TEST(NamedColors, FacesAreSubstituted) {
  kx::orvex::install_font_substitutions();
  EXPECT_TRUE(
      QFont::substitutes(kx::orvex::kLatinFace).contains("Liberation Sans", Qt::CaseInsensitive));
  EXPECT_TRUE(
      QFont::substitutes(kx::orvex::kCjkFace).contains("Noto Sans CJK JP", Qt::CaseInsensitive));
  EXPECT_EQ(QFontInfo(QFont(kx::orvex::kLatinFace)).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(QFont(kx::orvex::kCjkFace)).family(), "Noto Sans CJK JP");
}

bool band_has_ink(const QImage &pic, int band) {
  for (int y = band * 20; y < band * 20 + 20; ++y)
    for (int x = 62; x < 240; ++x)
      if (pixel_rgb(pic, x, y) != 0xF0FFFFu) return true;
  return false;
}

TEST(NamedColors, TablePictures) {
  ColorDrawing d(nullptr);
  for (int index = 14; index < 20; ++index) {
    SCOPED_TRACE(index);
    const NamedTable t = named_table(index);
    ASSERT_TRUE(d.draw_palette(index));
    const QImage &pic = d.palette();
    ASSERT_EQ(pic.width(), 240);
    ASSERT_EQ(pic.height(), int(20 * t.count));
    for (size_t i : {size_t(0), t.count / 2, t.count - 1}) {
      const uint32_t c = t.rows[i].color;
      const uint32_t rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
      EXPECT_EQ(pixel_rgb(pic, 0, int(20 * i)), rgb) << i;
      EXPECT_EQ(pixel_rgb(pic, 59, int(20 * i + 19)), rgb) << i;
      EXPECT_EQ(pixel_rgb(pic, 60, int(20 * i + 10)), 0xF0FFFFu) << i;  // Azure gap
      EXPECT_TRUE(band_has_ink(pic, int(i))) << i;
    }
  }
  ASSERT_TRUE(d.draw_palette(18));
  EXPECT_EQ(d.palette().height(), 9400);
  // The name is MidnightBlue: its darkest pixel is close to (25, 25, 112).
  ASSERT_TRUE(d.draw_palette(14));
  uint32_t darkest = 0xFFFFFF;
  for (int y = 0; y < 20; ++y)
    for (int x = 62; x < 240; ++x) {
      const uint32_t p = pixel_rgb(d.palette(), x, y);
      if ((p & 0xFF) + ((p >> 8) & 0xFF) < (darkest & 0xFF) + ((darkest >> 8) & 0xFF)) darkest = p;
    }
  EXPECT_LE((darkest >> 16) & 0xFF, 60u);
  EXPECT_GE(darkest & 0xFF, 112u);
}

TEST(NamedColors, AnyPointOfARowPicksItsColourAndComputedPalettesPickNothing) {
  ColorDrawing d(nullptr);
  for (int index = 14; index < 20; ++index) {
    SCOPED_TRACE(index);
    const NamedTable t = named_table(index);
    ASSERT_TRUE(d.draw_palette(index));
    for (size_t i : {size_t(0), size_t(1), t.count / 2, t.count - 1}) {
      const uint32_t c = t.rows[i].color;
      const uint32_t rgb = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16);
      // The swatch, the name and the empty rest of the band are all the same row.
      for (int dy : {0, 7, 19}) {
        const int y = int(20 * i) + dy;
        ASSERT_TRUE(d.named_color_at(y).has_value()) << i << " +" << dy;
        EXPECT_EQ(*d.named_color_at(y), rgb) << i << " +" << dy;
        EXPECT_EQ(*d.named_color_at(y), pixel_rgb(d.palette(), 30, y)) << i;  // as drawn
      }
    }
    EXPECT_FALSE(d.named_color_at(-1).has_value());
    EXPECT_FALSE(d.named_color_at(int(20 * t.count)).has_value());
  }
  // Back on a computed palette the pixel is the colour again.
  ASSERT_TRUE(d.draw_palette(0));
  EXPECT_FALSE(d.named_color_at(10).has_value());
  EXPECT_FALSE(named_row_color(nullptr, 5, 10).has_value());
}

}  // namespace
}  // namespace kx::pickers
