#include "view_3d_window.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>

#include "view_controls.h"

namespace kx::views {

namespace {

// The readout box is 16 pixels taller than 50, and the rows below it lower by as much, so that
// its four lines (position, colour and two element values) show whole.
const view_layout kLayout3 = {
    .client = {602, 307},
    .text = {4, 180, 320, 66},
    .scale_label = {4, 256},
    .num_x = {54, 252},
    .num_y = {110, 252},
    .buttons_y = 276,
    .clear_button = true,
    .picture = {340, 4},
    .picture_name = "Pic_3D",
};

}  // namespace

View_3C::View_3C(orvex_view3v_t *rec, std::shared_ptr<platform::Event> done)
    : view_window(rec->title, kLayout3, &rec->closed, std::move(done)), readout_(rec->readout) {
  setObjectName("View_3C");
  QWidget *page_1d = nullptr, *page_2d = nullptr;
  tab_ = add_tabs(173, &page_1d, &page_2d);
  sel_1d_ = add_list(page_1d, "SEL_1D", QRect(2, 2, 120, 46),
                     {"Horizontal Axes=X", "Horizontal Axes=Y", "Horizontal Axes=Z"});
  sel_2d_ =
      add_list(page_2d, "SEL_2D", QRect(2, 2, 140, 88),
               {"X-Y (Horizontal Axes=X)", "Y-X (Horizontal Axes=Y)", "Y-Z (Horizontal Axes=Y)",
                "Z-Y (Horizontal Axes=Z)", "Z-X (Horizontal Axes=Z)", "X-Z (Horizontal Axes=X)"});

  // Offsets 1 and 2 on page "1D" with their labels, offset 3 on page "2D".
  const struct {
    QWidget *page;
    int y;
  } rows[3] = {{page_1d, 54}, {page_1d, 100}, {page_2d, 96}};
  for (int i = 0; i < 3; ++i) {
    const QString n = QString::number(i + 1);
    add_offset(rows[i].page, rows[i].y, i + 1, &num_[i], &bar_[i]);
    if (i < 2) {
      lbl_[i] = new QLabel("-", rows[i].page);
      lbl_[i]->setObjectName("LBL_OFS" + n);
      lbl_[i]->move(at(52, rows[i].y + 2));
    }
  }

  view_.chg_view(rec->elements, rec->count);
  redraw(nullptr);  // the profile along x at y = 0, z = 0, with the readout still suppressed

  connect(tab_, &QTabWidget::currentChanged, this, [this] { redraw(tab_); });
  connect(sel_1d_, &QListWidget::currentRowChanged, this, [this] { redraw(sel_1d_); });
  connect(sel_2d_, &QListWidget::currentRowChanged, this, [this] { redraw(sel_2d_); });
  for (int i = 0; i < 3; ++i) {
    connect(num_[i], &QSpinBox::valueChanged, this, [this, i] { redraw(num_[i]); });
    connect(bar_[i], &QSlider::valueChanged, this, [this, i] { redraw(bar_[i]); });
  }
}

void View_3C::redraw(QObject *changed) {
  const bool from_num = std::find(num_.begin(), num_.end(), changed) != num_.end();
  const bool from_bar = std::find(bar_.begin(), bar_.end(), changed) != bar_.end();
  for (int i = 0; i < 3; ++i) {
    if (from_num) {
      const QSignalBlocker quiet(bar_[i]);
      bar_[i]->setValue(num_[i]->value());
    } else if (from_bar) {
      const QSignalBlocker quiet(num_[i]);
      num_[i]->setValue(bar_[i]->value());
    }
  }
  view_.view_xy1 = uint8_t(std::clamp(sel_1d_->currentRow(), 0, 2));
  view_.view_xy2 = uint8_t(std::clamp(sel_2d_->currentRow(), 0, 5));
  view_.view_dim = tab_->currentIndex() == 1 ? 1 : 0;
  view_.ofs1 = uint8_t(bar_[0]->value());
  view_.ofs2 = uint8_t(bar_[1]->value());
  view_.ofs3 = uint8_t(bar_[2]->value());
  const auto names = orvex_class_view3v_t::ofs_labels(view_.view_xy1);
  for (int i = 0; i < 2; ++i) {
    lbl_[i]->setText(names[i]);
    lbl_[i]->adjustSize();
  }
  view_.draw_pic();
  show_at_zoom();
  pic_col_ = picture().at(pic_x_, kSide - 1 - pic_y_);
  draw_pos();
}

void View_3C::mouse_at(pic_point p) {
  pic_col_ = picture().at(p.column, p.row);
  pic_x_ = p.pic_x();
  pic_y_ = p.pic_y();
  draw_initial_ = false;
  draw_pos();
}

void View_3C::draw_pos() {
  if (draw_initial_) return;
  const auto xyz = view_.readout(pic_x_, pic_y_);
  const uint8_t r = red_of(pic_col_), g = green_of(pic_col_), b = blue_of(pic_col_);
  if (readout_)
    show_text(readout_(xyz[0], xyz[1], xyz[2], r, g, b));
  else
    show_own_text(own_readout({xyz[0], xyz[1], xyz[2]}, pic_col_));
}

}  // namespace kx::views
