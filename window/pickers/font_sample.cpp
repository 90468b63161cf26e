// Geometry and drawing of the font dialog's rotated sample.
#include "font_sample.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "font_substitutions.h"

namespace kx::pickers {

Point sample_origin(int32_t e) {
  Point p{kSampleWidth / 2, kSampleHeight / 2};
  if (e < 900)
    p.x = kSampleWidth / 4;
  else if (e < 1800)
    p.y = 3 * kSampleHeight / 4;
  else if (e < 2700)
    p.x = 3 * kSampleWidth / 4;
  else
    p.y = kSampleHeight / 4;
  return p;
}

Extent rotated_box(int32_t e, uint32_t cx, uint32_t cy) {
  const double a = e * M_PI / 1800.0;
  const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  return {uint32_t(c * cx + s * cy), uint32_t(c * cy + s * cx)};
}

QString size_label(Extent box) {
  return QStringLiteral("Size (x, y) = (%1 , %2)").arg(box.w).arg(box.h);
}

QtLogicalFont qt_font_of(const LOGFONTW &lf, int32_t extra) {
  kx::orvex::install_font_substitutions();
  QtLogicalFont out;
  QFont &font = out.font;
  const size_t n = std::find(lf.lfFaceName, lf.lfFaceName + 32, u'\0') - lf.lfFaceName;
  font.setFamily(QString::fromUtf16(lf.lfFaceName, qsizetype(n)));
  if (lf.lfHeight < 0) {
    font.setPixelSize(std::max(1, std::abs(lf.lfHeight)));  // character height: the em
  } else if (lf.lfHeight > 0) {
    // Cell height: scale the em so that ascent plus descent comes to the height asked for.
    font.setPixelSize(lf.lfHeight);
    const double cell = QFontMetricsF(font).height();
    if (cell > 0)
      font.setPixelSize(std::max(1, int(std::lround(lf.lfHeight * lf.lfHeight / cell))));
  } else {
    font.setPixelSize(12);  // the default size: 9 points at 96 dots per inch
  }
  const int weight = lf.lfWeight <= 0 ? 400 : std::min(lf.lfWeight, 1000);  // 0 is don't-care
  font.setWeight(QFont::Weight(weight));
  font.setItalic(lf.lfItalic != 0);
  font.setUnderline(lf.lfUnderline != 0);
  font.setStrikeOut(lf.lfStrikeOut != 0);
  if (lf.lfWidth > 0) {
    // Average character width: stretch the natural width to it.
    const double natural = QFontMetricsF(font).averageCharWidth();
    if (natural > 0)
      font.setStretch(std::clamp(int(std::lround(100.0 * lf.lfWidth / natural)), 1, 4000));
  }
  if (lf.lfQuality == 3)  // non-antialiased
    font.setStyleStrategy(QFont::NoAntialias);
  else if (lf.lfQuality >= 4)  // antialiased, ClearType
    font.setStyleStrategy(QFont::PreferAntialias);
  font.setLetterSpacing(QFont::AbsoluteSpacing, extra);
  out.rotation = lf.lfEscapement / 10.0;
  return out;
}

namespace {

// Where the text is drawn: the picture's coordinates of its unturned cell, whose top-left is
// the origin.
QTransform sample_transform(const LOGFONTW &lf, const QtLogicalFont &qf) {
  const int32_t e = ((lf.lfEscapement % 3600) + 3600) % 3600;
  const Point origin = sample_origin(e);
  QTransform t;
  t.translate(origin.x, origin.y);
  t.rotate(-qf.rotation);  // y runs down, so a counter-clockwise turn is negative
  return t;
}

}  // namespace

QString draw_sample(QImage &pic, const QString &text, const LOGFONTW &lf, int32_t extra) {
  pic.fill(Qt::white);
  const QtLogicalFont qf = qt_font_of(lf, extra);
  const int32_t e = ((lf.lfEscapement % 3600) + 3600) % 3600;
  const QFontMetricsF metrics(qf.font);
  {
    QPainter painter(&pic);
    paint_sample(painter, text, lf, extra);
  }
  // The unturned extent as whole pixels, like a text-extent query.
  const uint32_t cx = uint32_t(std::lround(metrics.horizontalAdvance(text)));
  const uint32_t cy = uint32_t(std::lround(metrics.height()));
  return size_label(rotated_box(e, cx, cy));
}

void paint_sample(QPainter &painter, const QString &text, const LOGFONTW &lf, int32_t extra) {
  const QtLogicalFont qf = qt_font_of(lf, extra);
  painter.save();
  painter.setFont(qf.font);
  painter.setPen(Qt::black);
  painter.setTransform(sample_transform(lf, qf), true);
  // The origin is the cell's top-left.
  painter.drawText(QPointF(0, QFontMetricsF(qf.font).ascent()), text);
  painter.restore();
}

QRect sample_text_rect(const QString &text, const LOGFONTW &lf, int32_t extra) {
  const QtLogicalFont qf = qt_font_of(lf, extra);
  const QFontMetricsF metrics(qf.font);
  const QRectF cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
  const QRect whole = sample_transform(lf, qf).mapRect(cell).toAlignedRect();
  return whole & QRect(0, 0, kSampleWidth, kSampleHeight);
}

QPoint scroll_to_show(const QRect &box, QSize view, QSize picture) {
  auto axis = [](int lo, int len, int view_len, int pic_len) {
    const int most = std::max(0, pic_len - view_len);
    return std::clamp(lo + len / 2 - view_len / 2, 0, most);
  };
  if (box.isEmpty()) return QPoint(0, 0);
  return QPoint(axis(box.x(), box.width(), view.width(), picture.width()),
                axis(box.y(), box.height(), view.height(), picture.height()));
}

}  // namespace kx::pickers
