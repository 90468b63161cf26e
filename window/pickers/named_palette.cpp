// Draws a named-colour table into one picture.
#include "named_palette.h"

#include <QColor>
#include <QFont>
#include <QPainter>

#include "color_planes.h"
#include "font_substitutions.h"

namespace kx::pickers {

QImage draw_named_palette(const orvex_class_color_colorname_t *rows, size_t count,
                          const QString &face) {
  if (rows == nullptr || count == 0 || count > kNamedMaxRows) return {};
  kx::orvex::install_font_substitutions();
  QImage pic = new_picture(kNamedWidth, int(count) * kNamedBand);
  pic.fill(QColor(240, 255, 255));  // Azure
  QFont font(face);
  font.setPixelSize(12);  // 9 points at the 96 dots per inch the layouts are drawn for
  QPainter painter(&pic);
  painter.setFont(font);
  painter.setPen(QColor(25, 25, 112));  // MidnightBlue
  for (size_t i = 0; i < count; ++i) {
    const int y = int(i) * kNamedBand;
    const uint32_t c = rows[i].color;  // COLORREF: red in the low byte
    painter.fillRect(0, y, 60, kNamedBand, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    if (rows[i].name != nullptr)
      painter.drawText(QRect(62, y, kNamedWidth - 62, kNamedBand),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       QString::fromUtf16(rows[i].name));
  }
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
