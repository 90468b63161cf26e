// Controls the view windows share: the picture box and a numeric field that limits what is typed.
#pragma once

#include <QFrame>
#include <QImage>
#include <QSpinBox>
#include <functional>

namespace kx::views {

// Shows an image at its own size over a Snow background (transparent pixels show it) and reports
// mouse movements in its own pixel coordinates.
class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget *parent);
  void set_image(QImage image);
  const QImage &image() const { return image_; }
  // Paints the shown image white; the next set_image shows a picture again.
  void clear_white();
  std::function<void(int x, int y)> on_move;

 protected:
  void paintEvent(QPaintEvent *) override;
  void mouseMoveEvent(QMouseEvent *e) override;

 private:
  QImage image_;
};

// A numeric field that takes any number typed and limits it to its range, as the platform's
// numeric fields do, instead of refusing the keystroke.
class ClampedSpinBox : public QSpinBox {
 public:
  ClampedSpinBox(QWidget *parent, int lo, int hi, int start);

 protected:
  QValidator::State validate(QString &text, int &pos) const override;
  int valueFromText(const QString &text) const override;
};

}  // namespace kx::views
