// Picture control of the colour and font pickers.
#include "picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>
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

void PictureBox::set_marker(std::optional<QRect> marker) {
  if (marker == marker_) return;
  marker_ = marker;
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
  bool drawn = false;
  // Drawn anew wherever the picture would be enlarged: by the layout scale or by the screen's
  // own (a scale factor set for the whole application).
  if (redraw_ && scale_ * devicePixelRatioF() != 1.0) {
    // The exposed part in picture pixels, a pixel more on each side for rounding.
    const QRect exposed = QRect(int(std::floor(event->rect().x() / scale_)) - 1,
                                int(std::floor(event->rect().y() / scale_)) - 1,
                                int(std::ceil(event->rect().width() / scale_)) + 3,
                                int(std::ceil(event->rect().height() / scale_)) + 3) &
                          picture_.rect();
    painter.save();
    painter.setClipRect(event->rect() & target.toAlignedRect());
    painter.scale(scale_, scale_);
    drawn = redraw_(painter, exposed);
    painter.restore();
  }
  if (!drawn && scale_ == 1.0) {
    // Only the exposed part: a named table is thousands of rows high.
    const QRect part = event->rect() & picture_.rect();
    painter.drawImage(part.topLeft(), picture_, part);
  } else if (!drawn) {
    painter.drawImage(target, picture_);
  }
  if (marker_) {
    const QRectF m(marker_->x() * scale_, marker_->y() * scale_, marker_->width() * scale_,
                   marker_->height() * scale_);
    // Black inside white: seen on any colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(m.adjusted(-2, -2, 2, 2));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(m.adjusted(-2, -2, 2, 2));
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
