#include "view_controls.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace kx::views {

namespace {
const QColor kSnow(0xFF, 0xFA, 0xFA);
}  // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::set_image(QImage image) {
  image_ = std::move(image);
  setFixedSize(image_.size());
  update();
}

void PictureBox::clear_white() {
  image_.fill(Qt::white);
  update();
}

void PictureBox::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), kSnow);
  p.drawImage(0, 0, image_);
}

void PictureBox::mouseMoveEvent(QMouseEvent *e) {
  const QPoint at = e->position().toPoint();
  if (on_move) on_move(at.x(), at.y());
}

ClampedSpinBox::ClampedSpinBox(QWidget *parent, int lo, int hi, int start) : QSpinBox(parent) {
  setRange(lo, hi);
  setValue(start);
}

QValidator::State ClampedSpinBox::validate(QString &text, int &) const {
  if (text.isEmpty()) return QValidator::Intermediate;
  for (QChar c : text)
    if (!c.isDigit()) return QValidator::Invalid;
  return text.size() > 9 ? QValidator::Invalid : QValidator::Acceptable;
}

int ClampedSpinBox::valueFromText(const QString &text) const {
  bool ok = false;
  const int v = text.toInt(&ok);
  return ok ? std::clamp(v, minimum(), maximum()) : value();
}

}  // namespace kx::views
