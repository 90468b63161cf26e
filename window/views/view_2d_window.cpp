#include "view_2d_window.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

#include "view_controls.h"

namespace kx::views {

namespace {

const view_layout kLayout2 = {
    .client = {602, 265},
    .text = {4, 130, 320, 70},
    .scale_label = {4, 210},
    .num_x = {54, 206},
    .num_y = {110, 206},
    .buttons_y = 230,
    .clear_button = true,
    .picture = {340, 4},
    .picture_name = "Pic_2D",
};

}  // namespace

View_2C::View_2C(orvex_view2v_t *rec, std::shared_ptr<platform::Event> done)
    : view_window(rec->title, kLayout2, &rec->closed, std::move(done)), readout_(rec->readout) {
  setObjectName("View_2C");
  QWidget *page_1d = nullptr, *page_2d = nullptr;
  tab_ = add_tabs(120, &page_1d, &page_2d);
  sel_1d_ =
      add_list(page_1d, "SEL_1D", QRect(2, 2, 120, 32), {"Horizontal Axes=X", "Horizontal Axes=Y"});
  add_offset(page_1d, 40, 1, &num_ofs1_, &bar_ofs1_);

  view_.chg_view(rec->elements, rec->count);
  redraw(nullptr);  // the profile along x at y = 0, with the readout still suppressed

  connect(tab_, &QTabWidget::currentChanged, this, [this] { redraw(tab_); });
  connect(sel_1d_, &QListWidget::currentRowChanged, this, [this] { redraw(sel_1d_); });
  connect(num_ofs1_, &QSpinBox::valueChanged, this, [this] { redraw(num_ofs1_); });
  connect(bar_ofs1_, &QSlider::valueChanged, this, [this] { redraw(bar_ofs1_); });
}

void View_2C::redraw(QObject *changed) {
  if (changed == num_ofs1_) {
    const QSignalBlocker quiet(bar_ofs1_);
    bar_ofs1_->setValue(num_ofs1_->value());
  } else if (changed == bar_ofs1_) {
    const QSignalBlocker quiet(num_ofs1_);
    num_ofs1_->setValue(bar_ofs1_->value());
  }
  view_.view_dim = tab_->currentIndex() == 1 ? 1 : 0;
  view_.view_xy = sel_1d_->currentRow() == 1 ? 1 : 0;
  view_.ofs = uint8_t(bar_ofs1_->value());
  view_.draw_pic();
  show_at_zoom();
  pic_col_ = picture().at(pic_x_, kSide - 1 - pic_y_);
  draw_pos();
}

void View_2C::mouse_at(pic_point p) {
  pic_col_ = picture().at(p.column, p.row);
  pic_x_ = p.pic_x();
  pic_y_ = p.pic_y();
  draw_initial_ = false;
  draw_pos();
}

void View_2C::draw_pos() {
  if (draw_initial_) return;
  const auto xy = view_.readout(pic_x_, pic_y_);
  const uint8_t r = red_of(pic_col_), g = green_of(pic_col_), b = blue_of(pic_col_);
  if (readout_)
    show_text(readout_(xy[0], xy[1], r, g, b));
  else
    show_own_text(own_readout({xy[0], xy[1]}, pic_col_));
}

}  // namespace kx::views
