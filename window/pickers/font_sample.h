// The font dialog's sample: where the rotated text starts, the size of its bounding box, how it
// is fitted into the panel that shows it, and the Qt font a logical font stands for.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <cstdint>

#include "orvex_pickers.h"

namespace kx::pickers {

constexpr int kSampleWidth = 376;
constexpr int kSampleHeight = 380;
// How far a fitted sample stays from the edges of its view and of the picture (picture
// pixels): room for antialiasing and for hinting that moves an edge by a pixel.
constexpr double kSampleMargin = 3.0;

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

// "Size (x, y) = (w , h)", followed by ", shown at N%" when the sample is drawn smaller than
// that (shown < 1).
QString size_label(Extent box, double shown = 1.0);

// A logical font as Qt draws it: the font, and the turn (degrees counter-clockwise).
struct QtLogicalFont {
  QFont font;
  double rotation = 0.0;
};

// height < 0: character height in pixels; > 0: cell height; 0: 12 pixels. width > 0 stretches
// to that average character width. weight 0 is normal. Escapement becomes the turn and extra
// the spacing added after each character. Needs the application object.
QtLogicalFont qt_font_of(const LOGFONTW &lf, int32_t extra);

// Where the sample is drawn: scaled by `scale` about `centre`, the middle of its box, then moved
// by `shift` (picture pixels). The default draws it where it starts, at its size.
struct SamplePlacement {
  double scale = 1.0;
  QPointF centre;
  QPointF shift;
  QTransform transform() const;
};

// The placement that shows all of the sample (its turned cell and the outlines of its letters)
// within a view of `view` picture pixels and within the picture, kSampleMargin clear of their
// edges: as it is when it fits; otherwise scaled down about its middle, its turn kept, and moved
// in from the picture's edges where it reaches past them. Needs the application object.
SamplePlacement fit_sample(const QString &text, const LOGFONTW &lf, int32_t extra, QSizeF view);

// Draws text into the sample picture (white first) and returns its label: the size of the
// text's box, and the scale it is shown at when the placement shrinks it. The picture must be
// 24-bit or 32-bit. Needs the application object.
QString draw_sample(QImage &pic, const QString &text, const LOGFONTW &lf, int32_t extra,
                    const SamplePlacement &place = {});
// Draws the text as draw_sample places it, with a painter whose coordinates are the picture's
// (scaled or not), so that an enlarged sample is drawn sharp instead of enlarged.
void paint_sample(QPainter &painter, const QString &text, const LOGFONTW &lf, int32_t extra,
                  const SamplePlacement &place = {});

// The part of the picture the placed sample covers, its cell and its letters' outlines, which
// may reach past the picture. Needs the application object.
QRectF sample_bounds(const QString &text, const LOGFONTW &lf, int32_t extra,
                     const SamplePlacement &place);

// Where a view of `view` picture pixels onto a picture of `picture` pixels should start so that
// `box` is in sight: centred on it, kept inside the picture.
QPoint scroll_to_show(const QRect &box, QSize view, QSize picture);

}  // namespace kx::pickers
