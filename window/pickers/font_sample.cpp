// Geometry and drawing of the font dialog's rotated sample.
#include "font_sample.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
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

QString size_label(Extent box, double shown) {
  QString label = QStringLiteral("Size (x, y) = (%1 , %2)").arg(box.w).arg(box.h);
  if (shown < 1.0 && shown > 0.0) {
    // Truncated, so that a sample shrunk a little never reads as 100%.
    const double percent = shown * 100.0;
    const int decimals = percent >= 10.0 ? 0 : percent >= 1.0 ? 1 : 2;
    const double step = std::pow(10.0, decimals);
    label += QStringLiteral(", shown at %1%")
                 .arg(QString::number(std::floor(percent * step) / step, 'f', decimals));
  }
  return label;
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

// The turned cell and the outlines of the letters (italic overhangs, underline) in the
// picture's coordinates before placement.
QRectF natural_bounds(const QString &text, const LOGFONTW &lf, const QtLogicalFont &qf) {
  const QFontMetricsF metrics(qf.font);
  const QTransform t = sample_transform(lf, qf);
  QPainterPath outline;
  outline.addText(QPointF(0, metrics.ascent()), qf.font, text);
  const QRectF cell = QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()).normalized();
  return t.mapRect(cell) | t.map(outline).boundingRect();
}

}  // namespace

QTransform SamplePlacement::transform() const {
  QTransform t;
  if (scale == 1.0 && shift.isNull()) return t;
  t.translate(centre.x() + shift.x(), centre.y() + shift.y());
  t.scale(scale, scale);
  t.translate(-centre.x(), -centre.y());
  return t;
}

SamplePlacement fit_sample(const QString &text, const LOGFONTW &lf, int32_t extra, QSizeF view) {
  const QtLogicalFont qf = qt_font_of(lf, extra);
  const QRectF box = natural_bounds(text, lf, qf);
  SamplePlacement place;
  place.centre = box.center();
  const double room_w =
      std::max(1.0, std::min(view.width(), double(kSampleWidth)) - 2 * kSampleMargin);
  const double room_h =
      std::max(1.0, std::min(view.height(), double(kSampleHeight)) - 2 * kSampleMargin);
  if (box.width() > room_w) place.scale = room_w / box.width();
  if (box.height() > room_h) place.scale = std::min(place.scale, room_h / box.height());
  // The scaled box fits the picture; move it in where it reaches past an edge.
  const double half_w = box.width() * place.scale / 2, half_h = box.height() * place.scale / 2;
  auto inward = [](double middle, double half, double limit) {
    if (middle - half < kSampleMargin) return kSampleMargin - (middle - half);
    if (middle + half > limit - kSampleMargin) return limit - kSampleMargin - (middle + half);
    return 0.0;
  };
  place.shift = QPointF(inward(place.centre.x(), half_w, kSampleWidth),
                        inward(place.centre.y(), half_h, kSampleHeight));
  return place;
}

QRectF sample_bounds(const QString &text, const LOGFONTW &lf, int32_t extra,
                     const SamplePlacement &place) {
  return place.transform().mapRect(natural_bounds(text, lf, qt_font_of(lf, extra)));
}

QString draw_sample(QImage &pic, const QString &text, const LOGFONTW &lf, int32_t extra,
                    const SamplePlacement &place) {
  pic.fill(Qt::white);
  const QtLogicalFont qf = qt_font_of(lf, extra);
  const int32_t e = ((lf.lfEscapement % 3600) + 3600) % 3600;
  const QFontMetricsF metrics(qf.font);
  {
    QPainter painter(&pic);
    paint_sample(painter, text, lf, extra, place);
  }
  // The unturned extent as whole pixels, like a text-extent query. Spacing below zero can run
  // the text backwards: the extent is then as wide as the cell it runs back over.
  const uint32_t cx = uint32_t(std::lround(std::fabs(metrics.horizontalAdvance(text))));
  const uint32_t cy = uint32_t(std::lround(metrics.height()));
  return size_label(rotated_box(e, cx, cy), place.scale);
}

void paint_sample(QPainter &painter, const QString &text, const LOGFONTW &lf, int32_t extra,
                  const SamplePlacement &place) {
  const QtLogicalFont qf = qt_font_of(lf, extra);
  painter.save();
  painter.setFont(qf.font);
  painter.setPen(Qt::black);
  painter.setTransform(sample_transform(lf, qf) * place.transform(), true);
  // The origin is the cell's top-left.
  painter.drawText(QPointF(0, QFontMetricsF(qf.font).ascent()), text);
  painter.restore();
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
