// View_2C: the two-dimensional view window (the x-y plane, or a line profile along x or y).
#pragma once

#include "orvex_views.h"
#include "view2_renderer.h"
#include "view_window.h"

class QListWidget;
class QSlider;
class QTabWidget;

namespace kx::views {

class ClampedSpinBox;

class View_2C : public view_window {
 public:
  View_2C(orvex_view2v_t *rec, std::shared_ptr<platform::Event> done);
  const orvex_class_view2v_t &renderer() const { return view_; }

 protected:
  const view_picture &picture() const override { return *view_.bmp_2d; }
  std::optional<view_clip> clip() const override { return view_.copy_pic(); }
  void mouse_at(pic_point p) override;

 private:
  // After a control changed: its partner follows, the state is taken from the controls, the
  // picture rendered and shown, the readout run.
  void redraw(QObject *changed);
  void draw_pos();

  orvex_readout2_fn readout_;
  orvex_class_view2v_t view_;
  uint8_t pic_x_ = 0, pic_y_ = 0;
  uint32_t pic_col_ = 0;
  QTabWidget *tab_;
  QListWidget *sel_1d_;
  ClampedSpinBox *num_ofs1_;
  QSlider *bar_ofs1_;
};

}  // namespace kx::views
