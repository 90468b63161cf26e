// Hlp_Color, the colour picker's form: the palette list and picture, the three work areas, the
// red, green and blue fields, the swatch and the readout. It edits its own working copy of the
// caller's record; session() holds the outcome once the form has finished.
#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <optional>

#include "color_drawing.h"
#include "color_session.h"
#include "orvex_pickers.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kx::pickers {

class PictureBox;

class Hlp_Color : public QDialog {
  Q_OBJECT

 public:
  explicit Hlp_Color(const orvex_color_t &entry, QWidget *parent = nullptr);

  const ColorSession &session() const { return session_; }

 private:
  void lay_out();
  void select_palette(int index);
  void show_readout(const QImage &pic, int x, int y);
  void pick(const QImage &pic, int x, int y);
  // What the palette picture offers at (x, y): a named table's row colour, else the pixel.
  uint32_t palette_rgb(int x, int y) const;
  // pic_set_color: the three fields, then the colour they make.
  void set_current(uint32_t rgb);
  void fields_changed();
  void store_or_pick(int x, int y);
  void set_corner(int corner);
  // The arrow keys on the palette: move the keyboard's place by (dx, dy) steps and pick there.
  bool move_on_palette(int dx, int dy, bool far);
  void show_palette_place();

  bool eventFilter(QObject *watched, QEvent *event) override;

  ColorSession session_;
  ColorDrawing cls_col_;
  QImage bmp_work3_;
  QImage bmp_work4_;

  QListWidget *lst_palette_;
  QScrollArea *pnl_palette_;
  PictureBox *pic_palette_;
  PictureBox *pic_work1_;
  PictureBox *pic_work2_;
  QPushButton *btn_wk_[4];
  QCheckBox *chk_work3_;
  PictureBox *pic_work3_;
  QSpinBox *num_rgb_[3];
  PictureBox *pic_select_;
  QPushButton *btn_ok_;
  QPushButton *btn_cancel_;
  QLineEdit *txt_color_;
  // The keyboard's place on the palette picture, once an arrow key or a click has set one.
  std::optional<QPoint> palette_place_;
};

}  // namespace kx::pickers
