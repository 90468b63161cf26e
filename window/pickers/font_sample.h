// The font dialog's sample: where the rotated text starts, the size of its bounding box, and
// the Qt font a logical font stands for.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <cstdint>

#include "orvex_pickers.h"

namespace kx::pickers {

constexpr int kSampleWidth = 376;
constexpr int kSampleHeight = 380;

struct Point {
  int x, y;
};
struct Extent {
  uint32_t w, h;
};

// The text origin for an escapement of 0-3599 tenths of a degree: left of centre below 90
// degrees, under it below 180, right of it below 270, above it from there.
Point sample_origin(int32_t escapement);

// The bounding box of text of extent (cx, cy) turned by the escapement, truncated.
Extent rotated_box(int32_t escapement, uint32_t cx, uint32_t cy);

// "Size (x, y) = (w , h)".
QString size_label(Extent box);

// A logical font as Qt draws it: the font, and the turn (degrees counter-clockwise).
struct QtLogicalFont {
  QFont font;
  double rotation = 0.0;
};

// height < 0: character height in pixels; > 0: cell height; 0: 12 pixels. width > 0 stretches
// to that average character width. weight 0 is normal. Escapement becomes the turn and extra
// the spacing added after each character. Needs the application object.
QtLogicalFont qt_font_of(const LOGFONTW &lf, int32_t extra);

// Draws text into the sample picture (white first) and returns its label; the picture must be
// 24-bit or 32-bit. Needs the application object.
QString draw_sample(QImage &pic, const QString &text, const LOGFONTW &lf, int32_t extra);
// Draws the text as draw_sample places it, with a painter whose coordinates are the picture's
// (scaled or not), so that an enlarged sample is drawn sharp instead of enlarged.
void paint_sample(QPainter &painter, const QString &text, const LOGFONTW &lf, int32_t extra);

// The part of the sample picture the drawn text's turned cell covers, within the picture.
// Needs the application object.
QRect sample_text_rect(const QString &text, const LOGFONTW &lf, int32_t extra);

// Where a view of `view` picture pixels onto a picture of `picture` pixels should start so that
// `box` is in sight: centred on it, kept inside the picture.
QPoint scroll_to_show(const QRect &box, QSize view, QSize picture);

}  // namespace kx::pickers
