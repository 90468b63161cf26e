// View_3C: the three-dimensional view window (a slice in one of six orientations, or a line
// profile along x, y or z).
#pragma once

#include <array>

#include "orvex_views.h"
#include "view3_renderer.h"
#include "view_window.h"

class QLabel;
class QListWidget;
class QSlider;
class QTabWidget;

namespace kx::views {

class ClampedSpinBox;

class View_3C : public view_window {
 public:
  View_3C(orvex_view3v_t *rec, std::shared_ptr<platform::Event> done);
  const orvex_class_view3v_t &renderer() const { return view_; }

 protected:
  const view_picture &picture() const override { return *view_.bmp_3d; }
  std::optional<view_clip> clip() const override { return view_.copy_pic(); }
  void mouse_at(pic_point p) override;

 private:
  // After a control changed: the fields and track bars are made equal in the direction of the
  // change, the state taken from the controls, the fixed coordinates named, the picture
  // rendered and shown, the readout run.
  void redraw(QObject *changed);
  void draw_pos();

  orvex_readout3_fn readout_;
  orvex_class_view3v_t view_;
  uint8_t pic_x_ = 0, pic_y_ = 0;
  uint32_t pic_col_ = 0;
  QTabWidget *tab_;
  QListWidget *sel_1d_, *sel_2d_;
  std::array<ClampedSpinBox *, 3> num_;
  std::array<QSlider *, 3> bar_;
  std::array<QLabel *, 2> lbl_;
};

}  // namespace kx::views
