// Polylines go through QPainter on a QImage that shares the picture's storage: no copy, and the
// raster engine blends the pen's alpha over what is already there.
#include <QPainter>
#include <QPen>
#include <QPoint>

#include "element_draw.h"
#include "picture_image.h"

namespace kx::views {

void draw_polyline(view_picture &pic, const uint8_t *pairs, uint32_t count, bool swapped,
                   uint32_t color) {
  if (!pairs || count < 2) return;
  QImage image = image_of(pic);
  QPainter painter(&image);
  QPen pen(QColor::fromRgba(color));
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  // Drawn in pieces so that a long line needs no allocation; each piece starts at the point
  // where the last one ended. A repeated point is dropped: as the last point of a polyline it
  // would make the raster engine leave out the end pixel.
  constexpr int kPiece = 1024;
  QPoint pts[kPiece];
  int n = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t *p = pairs + size_t(i) * 2;
    const QPoint pt(swapped ? p[1] : p[0], kSide - 1 - (swapped ? p[0] : p[1]));
    if (n > 0 && pts[n - 1] == pt) continue;
    if (n == kPiece) {
      painter.drawPolyline(pts, n);
      pts[0] = pts[n - 1];
      n = 1;
    }
    pts[n++] = pt;
  }
  if (n >= 2) painter.drawPolyline(pts, n);
}

}  // namespace kx::views
