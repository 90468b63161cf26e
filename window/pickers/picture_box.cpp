// Picture control of the colour and font pickers.
#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kx::pickers {

PictureBox::PictureBox(double scale, QWidget *parent)
    : QWidget(parent), scale_(scale > 0 ? scale : 1.0) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::set_picture(const QImage &pic, bool resize_to_picture) {
  picture_ = pic;
  if (resize_to_picture)
    resize(int(std::lround(pic.width() * scale_)), int(std::lround(pic.height() * scale_)));
  update();
}

bool PictureBox::pixel_at(QPoint pos, QPoint *pixel) const {
  const int x = int(std::floor(pos.x() / scale_)), y = int(std::floor(pos.y() / scale_));
  if (x < 0 || y < 0 || x >= picture_.width() || y >= picture_.height()) return false;
  *pixel = QPoint(x, y);
  return true;
}

void PictureBox::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  if (picture_.isNull()) return;
  const QRectF target(0, 0, picture_.width() * scale_, picture_.height() * scale_);
  if (scale_ == 1.0) {
    // Only the exposed part: a named table is thousands of rows high.
    const QRect part = event->rect() & picture_.rect();
    painter.drawImage(part.topLeft(), picture_, part);
  } else {
    painter.drawImage(target, picture_);
  }
}

void PictureBox::mouseMoveEvent(QMouseEvent *event) {
  QPoint p;
  if (pixel_at(event->position().toPoint(), &p)) emit hovered(p.x(), p.y());
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
  QPoint p;
  if (event->button() == Qt::LeftButton && pixel_at(event->position().toPoint(), &p))
    emit clicked(p.x(), p.y());
}

}  // namespace kx::pickers
