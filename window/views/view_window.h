// What the three view windows share: the picture box with its zoom, the readout text, the scale
// fields and the buttons Save, All Copy, Copy, Clear and Close. Each window adds its own controls,
// rendering and readout.
#pragma once

#include <QMargins>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <string_view>

#include "kx_platform.h"
#include "render_common.h"
#include "sync.h"
#include "view_display.h"

class QFrame;
class QListWidget;
class QSlider;
class QTabWidget;
class QPlainTextEdit;
class QScrollArea;
class QSpinBox;

namespace kx::views {

class ClampedSpinBox;
class PictureBox;

// Positions in layout pixels (96 dots per inch), as the window's client area places them.
struct view_layout {
  QSize client;
  QRect text;           // Txt_Mesg
  QPoint scale_label;   // Lbl_Mesg1
  QPoint num_x, num_y;  // Num_X, Num_Y (50 x 20)
  int buttons_y;        // the row of 60 x 22 buttons
  bool clear_button;    // the 1-D window has none
  QPoint picture;       // top-left corner of the picture box
  const char *picture_name;
};

class view_window : public QWidget {
 public:
  ~view_window() override;

  // Writes the unscaled picture to `path` as a 24-bit BMP. A failure is shown in a message box
  // and leaves no file behind. 0, or the errno value of the failure.
  int save_to(std::u16string_view path);
  // The buttons' actions.
  void ask_and_save();
  void copy_all();
  void copy_picture();
  void clear_display();
  void close_by_button();

  unsigned scale_x() const { return scale_x_; }
  // Whether this window signals `done` when it goes.
  bool signals_done(const platform::Event *done) const { return done_.get() == done; }
  unsigned scale_y() const { return scale_y_; }

 protected:
  // `closed` is the request's flag; `done` is signalled when the window is destroyed.
  view_window(const wchar16_t *title, const view_layout &layout, uint8_t *closed,
              std::shared_ptr<platform::Event> done);

  virtual const view_picture &picture() const = 0;
  // The picture and position text "Copy" places; nothing when there is nothing to copy.
  virtual std::optional<view_clip> clip() const = 0;
  // The mouse has moved to this point of the picture.
  virtual void mouse_at(pic_point p) = 0;

  // Shows the picture at the current zoom (also after a redraw).
  void show_at_zoom();
  // Shows a readout text in the caller's code page; null changes nothing.
  void show_text(const char *text);
  // Shows a text of our own (when the caller gave no readout callback).
  void show_own_text(const QString &text);
  // A layout rectangle on this window's screen.
  QRect at(int x, int y, int w, int h) const;
  QPoint at(int x, int y) const;
  // The "1D"/"2D" tab control the 2-D and 3-D windows start with, h pixels high, and its pages.
  QTabWidget *add_tabs(int h, QWidget **page_1d, QWidget **page_2d);
  // A selection list on a page at a layout rectangle, its first row chosen.
  QListWidget *add_list(QWidget *page, const QString &name, QRect r, const QStringList &items);
  // Offset n's number field and track bar (0-255) on a page at row y: NUM_OFSn and BAR_OFSn.
  void add_offset(QWidget *page, int y, int n, ClampedSpinBox **num, QSlider **bar);
  void resizeEvent(QResizeEvent *e) override;

  // The parent of every control.
  QWidget *content() const { return content_; }

  bool draw_initial_ = true;  // readout suppressed

 private:
  // The margins around the picture's scrolled area, those it has at zoom 1.
  QMargins picture_margins() const;
  // Sizes the window to the picture at its zoom, up to the screen.
  void fit_to_picture();
  void place_picture();

  view_layout layout_;
  double dpi_scale_;
  uint8_t *closed_;
  std::shared_ptr<platform::Event> done_;
  QWidget *content_;
  QScrollArea *scroll_;
  QFrame *frame_;
  PictureBox *box_;
  QPlainTextEdit *text_;
  QSpinBox *num_x_, *num_y_;
  unsigned scale_x_ = 1, scale_y_ = 1;
};

// Plain-text readout of our own: "x=1 y=2 z=3" and the colour.
QString own_readout(std::initializer_list<uint32_t> xyz, uint32_t pixel);
// The same for a 1-D view: x and the value at the mouse's height (0 at the bottom row).
QString own_readout_1d(uint32_t x, uint32_t value, uint32_t pixel);

}  // namespace kx::views
