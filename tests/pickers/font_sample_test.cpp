// The rotated sample: origins, bounding boxes, the label, and the Qt font of a logical font.
#include "font_sample.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <cmath>

#include "font_test_support.h"

namespace kx::pickers {
namespace {

TEST(FontSample, OriginsByQuarter) {
  const struct {
    int32_t e;
    int x, y;
  } cases[] = {{0, 94, 190},     {899, 94, 190},   {900, 188, 285}, {1799, 188, 285},
               {1800, 282, 190}, {2699, 282, 190}, {2700, 188, 95}, {3599, 188, 95}};
  for (const auto &c : cases) {
    const Point p = sample_origin(c.e);
    EXPECT_EQ(p.x, c.x) << c.e;
    EXPECT_EQ(p.y, c.y) << c.e;
  }
}

TEST(FontSample, RotatedBoxes) {
  // Worked by hand for an extent of 100 x 20: at 30 degrees 86.60 + 10 and 17.32 + 50; at 45
  // both 0.7071 * 120 = 84.85.
  const struct {
    int32_t e;
    uint32_t w, h;
  } cases[] = {{0, 100, 20},    {300, 96, 67},   {450, 84, 84}, {900, 20, 100},
               {1800, 100, 20}, {2700, 20, 100}, {3300, 96, 67}};
  for (const auto &c : cases) {
    const Extent box = rotated_box(c.e, 100, 20);
    EXPECT_EQ(box.w, c.w) << c.e;
    EXPECT_EQ(box.h, c.h) << c.e;
  }
  EXPECT_EQ(size_label({96, 67}), "Size (x, y) = (96 , 67)");
  // A shrunk sample says so, truncated to two figures or whole percent.
  const struct {
    double shown;
    const char *label;
  } shrunk[] = {{1.0, "Size (x, y) = (96 , 67)"},
                {0.999, "Size (x, y) = (96 , 67), shown at 99%"},
                {0.114, "Size (x, y) = (96 , 67), shown at 11%"},
                {0.0567, "Size (x, y) = (96 , 67), shown at 5.6%"},
                {0.00567, "Size (x, y) = (96 , 67), shown at 0.56%"}};
  for (const auto &c : shrunk) EXPECT_EQ(size_label({96, 67}, c.shown), c.label) << c.shown;
}

LOGFONTW logfont(const char *face, int32_t height, int32_t escapement) {
  LOGFONTW lf{};
  test::set_name(lf.lfFaceName, face);
  lf.lfHeight = height;
  lf.lfEscapement = escapement;
  lf.lfOrientation = escapement;
  return lf;
}

// The bounding rectangle of the non-white pixels.
QRect ink(const QImage &pic) {
  QRect r;
  for (int y = 0; y < pic.height(); ++y)
    for (int x = 0; x < pic.width(); ++x)
      if ((pic.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(FontSample, QuarterTurnsSwapTheBoxAndRunFromTheOrigin) {
  QImage pic(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  const QString text = QStringLiteral("Sample");
  for (int32_t e : {0, 900, 2700}) {
    SCOPED_TRACE(e);
    const LOGFONTW lf = logfont("Liberation Sans", -24, e);
    const QFontMetricsF m(qt_font_of(lf, 0).font);
    const uint32_t cx = uint32_t(std::lround(m.horizontalAdvance(text)));
    const uint32_t cy = uint32_t(std::lround(m.height()));
    ASSERT_GT(cx, 2 * cy);
    const QString label = draw_sample(pic, text, lf, 0);
    const QRect r = ink(pic);
    ASSERT_FALSE(r.isEmpty());
    const Point o = sample_origin(e);
    if (e == 0) {
      EXPECT_EQ(label, size_label({cx, cy}));
      EXPECT_GE(r.left(), o.x);
      EXPECT_GE(r.top(), o.y);
      EXPECT_GT(r.width(), r.height());
    } else if (e == 900) {  // reads upwards from (188, 285)
      EXPECT_EQ(label, size_label({cy, cx}));
      EXPECT_GE(r.left(), o.x);
      EXPECT_LE(r.bottom(), o.y);
      EXPECT_GT(r.height(), r.width());
    } else {  // -900 normalised: reads downwards from (188, 95)
      EXPECT_EQ(label, size_label({cy, cx}));
      EXPECT_LE(r.right(), o.x);
      EXPECT_GE(r.top(), o.y);
      EXPECT_GT(r.height(), r.width());
    }
  }
}

TEST(FontSample, SpacingBelowZeroGivesTheWidthTheTextRunsBackOver) {
  QImage pic(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  const QString text = QStringLiteral("Sample");
  const LOGFONTW lf = logfont("Liberation Sans", -40, 0);
  const QFontMetricsF m(qt_font_of(lf, -30).font);
  ASSERT_LT(m.horizontalAdvance(text), 0.0);
  const uint32_t cx = uint32_t(std::lround(-m.horizontalAdvance(text)));
  const uint32_t cy = uint32_t(std::lround(m.height()));
  EXPECT_EQ(draw_sample(pic, text, lf, -30), size_label({cx, cy}));
  EXPECT_LT(cx, uint32_t(kSampleWidth));
}

TEST(FontSample, TheBoundsHoldTheInkAtEveryTurn) {
  QImage pic(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  const QString text = QStringLiteral("Sample");
  for (int32_t e : {0, 300, 450, 900, 1350, 1800, 2250, 2700, 3300, -900}) {
    SCOPED_TRACE(e);
    const LOGFONTW lf = logfont("Liberation Serif", -28, e);
    draw_sample(pic, text, lf, 2);
    const QRect drawn = ink(pic);
    ASSERT_FALSE(drawn.isEmpty());
    const QRect box = sample_bounds(text, lf, 2, {}).toAlignedRect() & pic.rect();
    // Antialiasing may reach a pixel past the outlines.
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(drawn))
        << "box " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
        << " ink " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
        << drawn.height();
    // And not much more than the ink: the cell's leading and side bearings.
    EXPECT_LT(box.width() * box.height(), 3 * (drawn.width() + 2) * (drawn.height() + 2));
  }
}

TEST(FontSample, FittingKeepsWhatFitsAndShrinksTheRestIntoTheView) {
  const QSizeF view(374, 113);
  const QRectF room = QRectF(QPointF(0, 0), view)
                          .adjusted(kSampleMargin, kSampleMargin, -kSampleMargin, -kSampleMargin);
  const QRectF picture =
      QRectF(0, 0, kSampleWidth, kSampleHeight)
          .adjusted(kSampleMargin, kSampleMargin, -kSampleMargin, -kSampleMargin);
  enum Expect { kAny, kAsDrawn, kMovedIn, kShrunk };
  const struct {
    const char *text;
    int32_t height;
    int32_t e;
    Expect expect;
  } cases[] = {
      {"Sample", -12, 0, kAsDrawn},
      {"Sample", -12, 450, kAsDrawn},
      {"Sample", -12, 900, kAsDrawn},
      {"Sample", -12, 2700, kAsDrawn},
      {"Sample", -36, 0, kAsDrawn},
      {"Sample", -36, 450, kShrunk},  // 121 x 121
      {"Sample", -36, 900, kAny},
      {"Sample", -36, 1800, kAsDrawn},
      {"Sample", -36, 3150, kShrunk},
      {"Sample", -1024, 0, kShrunk},
      {"Sample", -1024, 900, kShrunk},
      {"Sample", -1024, 1800, kShrunk},
      {"Sample", 1024, 2700, kShrunk},
      {"Sample", 1024, 3150, kShrunk},
      // Fits the view, but runs past the picture's right edge from where it starts.
      {"A long line of sample text that runs past the picture", -14, 0, kMovedIn},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.height) + " " + std::to_string(c.e));
    const LOGFONTW lf = logfont("DejaVu Sans", c.height, c.e);
    const QString text = QString::fromLatin1(c.text);
    const QRectF natural = sample_bounds(text, lf, 0, {});
    const SamplePlacement place = fit_sample(text, lf, 0, view);
    const QRectF placed = sample_bounds(text, lf, 0, place);
    EXPECT_LE(placed.width(), room.width() + 1e-6);
    EXPECT_LE(placed.height(), room.height() + 1e-6);
    EXPECT_TRUE(picture.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(placed));
    // The same shape, turned as it was: only scaled.
    EXPECT_NEAR(placed.width() * natural.height(), placed.height() * natural.width(),
                1e-6 * natural.width() * natural.height());
    EXPECT_LE(place.scale, 1.0);
    if (place.scale < 1.0) {  // no smaller than the view needs
      EXPECT_NEAR(std::max(placed.width() / room.width(), placed.height() / room.height()), 1.0,
                  1e-6);
    }
    switch (c.expect) {
      case kAsDrawn:
        EXPECT_EQ(placed, natural);
        break;
      case kMovedIn:
        EXPECT_EQ(place.scale, 1.0);
        EXPECT_GT(natural.right(), kSampleWidth);
        EXPECT_LT(placed.left(), natural.left());
        EXPECT_DOUBLE_EQ(placed.top(), natural.top());
        break;
      case kShrunk:
        EXPECT_LT(place.scale, 1.0);
        break;
      case kAny:
        break;
    }
  }
}

TEST(FontSample, ScrollingBringsTheBoxIntoTheViewCentredAndInsideThePicture) {
  const QSize pic(376, 380);
  const struct {
    QRect box;
    QSize view;
    QPoint at;
  } cases[] = {
      {{94, 190, 80, 30}, {355, 96}, {0, 157}},    // centred down: 190+15-48; x stops at 0
      {{0, 0, 20, 10}, {355, 96}, {0, 0}},         // near the top-left: no negative scroll
      {{300, 360, 76, 20}, {355, 96}, {21, 284}},  // near the bottom-right: at most 21, 284
      {{10, 100, 40, 300}, {355, 96}, {0, 202}},   // taller than the view: its middle
      {{10, 10, 40, 40}, {400, 400}, {0, 0}},      // the view holds the whole picture
      {{}, {355, 96}, {0, 0}},                     // nothing drawn
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.box.x()) + "," + std::to_string(c.box.y()));
    const QPoint at = scroll_to_show(c.box, c.view, pic);
    EXPECT_EQ(at, c.at);
    if (c.box.height() <= c.view.height() && c.box.width() <= c.view.width() && !c.box.isEmpty()) {
      EXPECT_TRUE(QRect(at, c.view).contains(c.box));
    }
  }
}

TEST(FontSample, QtFontOfLogicalFont) {
  LOGFONTW lf = logfont("Arial", -20, 450);
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  const QtLogicalFont q = qt_font_of(lf, 3);
  EXPECT_EQ(q.font.pixelSize(), 20);
  EXPECT_EQ(q.font.weight(), QFont::Bold);
  EXPECT_TRUE(q.font.italic());
  EXPECT_TRUE(q.font.underline());
  EXPECT_TRUE(q.font.strikeOut());
  EXPECT_EQ(q.font.letterSpacingType(), QFont::AbsoluteSpacing);
  EXPECT_EQ(q.font.letterSpacing(), 3);
  EXPECT_DOUBLE_EQ(q.rotation, 45.0);
  EXPECT_EQ(QFontInfo(q.font).family(), "Liberation Sans");

  // Weight 0 is normal; a positive height is the cell, ascent plus descent.
  LOGFONTW cell = logfont("Liberation Serif", 40, 0);
  const QtLogicalFont c = qt_font_of(cell, 0);
  EXPECT_EQ(c.font.weight(), QFont::Normal);
  EXPECT_NEAR(QFontMetricsF(c.font).height(), 40.0, 1.0);
  EXPECT_LT(c.font.pixelSize(), 40);
  EXPECT_EQ(qt_font_of(logfont("Liberation Serif", 0, 0), 0).font.pixelSize(), 12);

  // A positive width is the average character width.
  LOGFONTW wide = logfont("Liberation Sans", -20, 0);
  wide.lfWidth = 20;
  const QtLogicalFont w = qt_font_of(wide, 0);
  EXPECT_GT(w.font.stretch(), 100);
  EXPECT_NEAR(QFontMetricsF(w.font).averageCharWidth(), 20.0, 2.0);
}

}  // namespace
}  // namespace kx::pickers
