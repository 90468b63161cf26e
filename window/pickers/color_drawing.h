// The drawing class of the colour dialog: the palette picture and work areas 1 and 2, which the
// form shows as they are.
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

class ColorDrawing {
 public:
  // corners: the four corner colours work area 2 reads (the form's working record).
  explicit ColorDrawing(const uint32_t *corners);

  // Replaces the palette picture with palette 0-19; any other index changes nothing (false).
  bool draw_palette(int index);
  void draw_work1(uint32_t rgb);
  void draw_work2();
  // The two table painters: Latin face, CJK face.
  void draw_palette_by_name1(const orvex_class_color_colorname_t *table, size_t count);
  void draw_palette_by_name2(const orvex_class_color_colorname_t *table, size_t count);

  // On a named-colour table: the colour of the row at palette picture line y. Nothing on a
  // computed palette, where the pixel itself is the colour.
  std::optional<uint32_t> named_color_at(int y) const;

  // On a named-colour table: paints its rows that meet `area` (palette picture pixels) on a
  // painter in those pixels, as the palette picture has them; false on a computed palette.
  bool paint_named(QPainter &painter, const QRect &area) const;

  const QImage &palette() const { return bmp_palette_; }
  const QImage &work1() const { return bmp_work1_; }
  const QImage &work2() const { return bmp_work2_; }

 private:
  void show_named(QImage pic, const orvex_class_color_colorname_t *table, size_t count,
                  const QString &face);

  QImage bmp_palette_;
  QImage bmp_work1_;
  QImage bmp_work2_;
  const uint32_t *color2_;
  const orvex_class_color_colorname_t *named_rows_ = nullptr;  // the table shown, if named
  size_t named_count_ = 0;
  QString named_face_;
};

}  // namespace kx::pickers
