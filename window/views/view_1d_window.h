// View_1C: the one-dimensional view window.
#pragma once

#include "orvex_views.h"
#include "view1_renderer.h"
#include "view_window.h"

namespace kx::views {

class View_1C : public view_window {
 public:
  // Reads the request's title, elements and callback once and renders them.
  View_1C(orvex_view1v_t *rec, std::shared_ptr<platform::Event> done);
  const orvex_class_view1v_t &renderer() const { return view_; }

 protected:
  const view_picture &picture() const override { return *view_.bmp_1d; }
  std::optional<view_clip> clip() const override { return view_.copy_pic(); }
  void mouse_at(pic_point p) override;

 private:
  orvex_readout1_fn readout_;
  orvex_class_view1v_t view_;
  uint8_t pic_x_ = 0;
  uint32_t pic_col_ = 0;
};

}  // namespace kx::views
