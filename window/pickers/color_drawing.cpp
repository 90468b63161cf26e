// Palette and work-area pictures of the colour dialog.
#include "color_drawing.h"

#include "color_planes.h"
#include "font_substitutions.h"
#include "named_colors.h"
#include "named_palette.h"

namespace kx::pickers {

ColorDrawing::ColorDrawing(const uint32_t *corners)
    : bmp_palette_(new_picture(200, 200)),
      bmp_work1_(new_picture(128, 64)),
      bmp_work2_(new_picture(128, 128)),
      color2_(corners) {}

bool ColorDrawing::draw_palette(int index) {
  if (index >= 0 && index < kComputedPalettes) {
    bmp_palette_ = draw_computed_palette(index);
    named_rows_ = nullptr;
    named_count_ = 0;
    return true;
  }
  const NamedTable table = named_table(index);
  if (table.rows == nullptr) return false;
  if (table.cjk)
    draw_palette_by_name2(table.rows, table.count);
  else
    draw_palette_by_name1(table.rows, table.count);
  return true;
}

std::optional<uint32_t> ColorDrawing::named_color_at(int y) const {
  return named_row_color(named_rows_, named_count_, y);
}

void ColorDrawing::draw_work1(uint32_t rgb) { kx::pickers::draw_work1(bmp_work1_, rgb); }

void ColorDrawing::draw_work2() {
  static const uint32_t kBlack[4] = {};
  kx::pickers::draw_work2(bmp_work2_, color2_ != nullptr ? color2_ : kBlack);
}

void ColorDrawing::draw_palette_by_name1(const orvex_class_color_colorname_t *table, size_t count) {
  show_named(draw_named_palette(table, count, kx::orvex::kLatinFace), table, count,
             kx::orvex::kLatinFace);
}

void ColorDrawing::draw_palette_by_name2(const orvex_class_color_colorname_t *table, size_t count) {
  show_named(draw_named_palette(table, count, kx::orvex::kCjkFace), table, count,
             kx::orvex::kCjkFace);
}

void ColorDrawing::show_named(QImage pic, const orvex_class_color_colorname_t *table, size_t count,
                              const QString &face) {
  if (pic.isNull()) return;
  bmp_palette_ = std::move(pic);
  named_rows_ = table;
  named_count_ = count;
  named_face_ = face;
}

bool ColorDrawing::paint_named(QPainter &painter, const QRect &area) const {
  if (named_rows_ == nullptr) return false;
  paint_named_rows(painter, named_rows_, named_count_, named_face_, area);
  return true;
}

}  // namespace kx::pickers
