#include "view_1d_window.h"

namespace kx::views {

namespace {

const view_layout kLayout1 = {
    .client = {534, 265},
    .text = {4, 4, 250, 200},
    .scale_label = {4, 212},
    .num_x = {50, 208},
    .num_y = {110, 208},
    .buttons_y = 234,
    .clear_button = false,
    .picture = {270, 4},
    .picture_name = "Pic_1D",
};

}  // namespace

View_1C::View_1C(orvex_view1v_t *rec, std::shared_ptr<platform::Event> done)
    : view_window(rec->title, kLayout1, &rec->closed, std::move(done)), readout_(rec->readout) {
  setObjectName("View_1C");
  view_.chg_view(rec->elements, rec->count);  // renders
  show_at_zoom();
}

void View_1C::mouse_at(pic_point p) {
  pic_col_ = picture().at(p.column, p.row);
  pic_x_ = p.pic_x();
  const uint8_t r = red_of(pic_col_), g = green_of(pic_col_), b = blue_of(pic_col_);
  if (readout_)
    show_text(readout_(pic_x_, r, g, b));
  else
    show_own_text(own_readout_1d(pic_x_, p.pic_y(), pic_col_));
}

}  // namespace kx::views
