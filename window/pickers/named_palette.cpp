// Draws a named-colour table into one picture.
#include "named_palette.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <algorithm>

#include "color_planes.h"
#include "font_substitutions.h"

namespace kx::pickers {

void paint_named_rows(QPainter &painter, const orvex_class_color_colorname_t *rows, size_t count,
                      const QString &face, const QRect &area) {
  if (rows == nullptr || count == 0 || area.isEmpty()) return;
  QFont font(face);
  font.setPixelSize(12);  // 9 points at the 96 dots per inch the layouts are drawn for
  painter.setFont(font);
  const int top = std::max(0, area.top());
  const size_t first = size_t(top) / kNamedBand;
  const size_t last = std::min(count - 1, size_t(std::max(top, area.bottom())) / kNamedBand);
  for (size_t i = first; i <= last; ++i) {
    const int y = int(i) * kNamedBand;
    painter.fillRect(0, y, kNamedWidth, kNamedBand, QColor(240, 255, 255));  // Azure
    const uint32_t c = rows[i].color;  // COLORREF: red in the low byte
    painter.fillRect(0, y, 60, kNamedBand, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    if (rows[i].name != nullptr) {
      painter.setPen(QColor(25, 25, 112));  // MidnightBlue
      painter.drawText(QRect(62, y, kNamedWidth - 62, kNamedBand),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       QString::fromUtf16(rows[i].name));
    }
  }
}

QImage draw_named_palette(const orvex_class_color_colorname_t *rows, size_t count,
                          const QString &face) {
  if (rows == nullptr || count == 0 || count > kNamedMaxRows) return {};
  kx::orvex::install_font_substitutions();
  QImage pic = new_picture(kNamedWidth, int(count) * kNamedBand);
  pic.fill(QColor(240, 255, 255));  // Azure
  QPainter painter(&pic);
  paint_named_rows(painter, rows, count, face, pic.rect());
  return pic;
}

std::optional<uint32_t> named_row_color(const orvex_class_color_colorname_t *rows, size_t count,
                                        int y) {
  if (rows == nullptr || y < 0) return std::nullopt;
  const size_t row = size_t(y) / kNamedBand;
  if (row >= count) return std::nullopt;
  const uint32_t c = rows[row].color;  // COLORREF: red in the low byte
  return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace kx::pickers
