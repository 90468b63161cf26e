// The pickers' picture control: shows a picture at its top-left over a dark background, scaled
// by the layout scale, and reports the picture pixel under the mouse.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

namespace kx::pickers {

class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // scale: widget pixels per picture pixel (the layout scale).
  explicit PictureBox(double scale, QWidget *parent = nullptr);

  // Shows pic (shared, not copied); resize_to_picture also sizes the control to it.
  void set_picture(const QImage &pic, bool resize_to_picture = false);
  const QImage &picture() const { return picture_; }

  // The picture pixel under a point of the control; false outside the picture.
  bool pixel_at(QPoint pos, QPoint *pixel) const;

  // Draws the picture's part `area` (picture pixels) anew, on a painter already scaled to
  // picture pixels, so that text comes out sharp at any scale; false leaves it to the picture.
  using Redraw = std::function<bool(QPainter &painter, const QRect &area)>;
  void set_redraw(Redraw redraw) { redraw_ = std::move(redraw); }

  // The keyboard's place in the picture (picture pixels), framed; nothing hides the frame.
  void set_marker(std::optional<QRect> marker);

 signals:
  void hovered(int x, int y);
  void clicked(int x, int y);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

 private:
  QImage picture_;
  double scale_;
  Redraw redraw_;
  std::optional<QRect> marker_;
};

}  // namespace kx::pickers
