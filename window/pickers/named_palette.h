// Pictures of the named-colour tables: one 20-pixel band per entry with a 60 x 20 sample and the
// name beside it.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "orvex_pickers.h"

class QPainter;

namespace kx::pickers {

constexpr int kNamedWidth = 240;
constexpr int kNamedBand = 20;
constexpr size_t kNamedMaxRows = 20000;  // keeps the picture within what one image can hold

// 240 x 20*count on Azure, names in 9-point type in MidnightBlue in the given face. A null image
// when count is 0 or above kNamedMaxRows. Needs the application object (fonts).
QImage draw_named_palette(const orvex_class_color_colorname_t *rows, size_t count,
                          const QString &face);

// Paints the rows of such a picture that meet `area` (picture pixels) on any painter, in picture
// pixels: the picture itself, or a screen at its own scale.
void paint_named_rows(QPainter &painter, const orvex_class_color_colorname_t *rows, size_t count,
                      const QString &face, const QRect &area);

// The colour of the row that picture line y of such a picture belongs to, as 0xRRGGBB, whatever
// part of the row (swatch, name, empty rest) is under the mouse; nothing outside the rows.
std::optional<uint32_t> named_row_color(const orvex_class_color_colorname_t *rows, size_t count,
                                        int y);

}  // namespace kx::pickers
