// Hlp_Font, the font picker's form: the four filter lists, the face and its script, the fields of
// the logical font, and the rotated sample with the size of its box. The lists, locks and the
// font they build live in FontChooser; io() holds the outcome once the form has finished.
#pragma once

#include <QDialog>
#include <QImage>
#include <optional>
#include <vector>

#include "font_chooser.h"
#include "font_sample.h"
#include "orvex_pickers.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace kx::pickers {

class PictureBox;

class Hlp_Font : public QDialog {
  Q_OBJECT

 public:
  // io: the working copy of the caller's record (its result starts at 0); fonts: the
  // enumeration for its font.
  Hlp_Font(const orvex_font_t &io, std::vector<font_enum_t> fonts, QWidget *parent = nullptr);

  const orvex_font_t &io() const { return io_; }

 private:
  void lay_out();
  static void set_row_heights(QListWidget *list);
  void fill_names();
  void fill_face_scripts();
  void filters_changed();
  void face_changed(int index);
  // The fields as the controls show them, handed to the chooser.
  void read_controls();
  void draw_clicked();
  // The sample panel's view in picture pixels.
  QSize sample_view() const;
  // Scrolls the sample panel so that this part of the picture is in sight, and keeps it there.
  void show_sample(const QRect &box);
  void ok_clicked();

  orvex_font_t io_;
  FontChooser fnt_list_;
  QImage bmp_sample_;
  // What the sample shows, to draw it anew at the screen's scale.
  struct shown_sample {
    QString text;
    LOGFONTW font;
    int32_t extra;
    SamplePlacement place;
  };
  std::optional<shown_sample> shown_;
  // The panel's scroll position, which only Draw changes.
  QPoint sample_view_;

  QGroupBox *grp_[4];
  QListWidget *sel_script_;
  QListWidget *sel_pf_lo_;
  QListWidget *sel_pf_hi_;
  QListWidget *sel_type_;
  QComboBox *sel_name_;
  QComboBox *sel_script2_;
  QComboBox *sel_width_;
  QComboBox *sel_precis_;
  QComboBox *sel_quality_;
  QCheckBox *chk_italic_;
  QCheckBox *chk_underline_;
  QCheckBox *chk_strike_;
  QSpinBox *num_height_;
  QSpinBox *num_width_;
  QSpinBox *num_extraspace_;
  QSpinBox *num_escapement_;
  QLineEdit *txt_sample_;
  QPushButton *btn_draw_;
  QPushButton *btn_ok_;
  QPushButton *btn_cancel_;
  QLabel *lbl_size_;
  QScrollArea *pnl_sample_;
  PictureBox *pic_sample_;
};

}  // namespace kx::pickers
