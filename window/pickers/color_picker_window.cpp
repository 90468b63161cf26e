// Hlp_Color: lays out the colour picker and forwards its events to the working record and the
// drawing class.
#include "color_picker_window.h"

#include <QCheckBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "color_planes.h"
#include "color_readout.h"
#include "font_substitutions.h"
#include "gui_thread.h"
#include "named_colors.h"
#include "named_palette.h"
#include "picture_box.h"

namespace kx::pickers {

namespace gui = kx::orvex::gui;
namespace {

constexpr int kClientWidth = 446, kClientHeight = 335;
constexpr int kWork3Width = 374, kWork3Height = 20;
constexpr int kSwatchWidth = 56, kSwatchHeight = 20;

}  // namespace

Hlp_Color::Hlp_Color(const orvex_color_t &entry, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      session_(entry),
      cls_col_(session_.working().color2),
      bmp_work3_(new_picture(kWork3Width, kWork3Height)),
      bmp_work4_(new_picture(kSwatchWidth, kSwatchHeight)) {
  setObjectName(QStringLiteral("Hlp_Color"));
  lay_out();

  for (int i = 0; i < kPaletteCount && ct_palette[i] != nullptr; ++i)
    lst_palette_->addItem(QString::fromUtf16(ct_palette[i]));
  for (int i = 0; i < lst_palette_->count(); ++i)
    lst_palette_->item(i)->setSizeHint(QSize(0, int(std::lround(14 * gui::layout_scale()))));
  connect(lst_palette_, &QListWidget::currentRowChanged, this, &Hlp_Color::select_palette);
  lst_palette_->setCurrentRow(0);  // draws "Hue 1"

  // The title is read only here, while the caller waits.
  const wchar16_t *title = session_.working().title;
  setWindowTitle(title != nullptr ? QString::fromUtf16(title) : QString());

  set_current(session_.current());
  draw_work3(bmp_work3_, session_.working().color3);
  pic_work3_->set_picture(bmp_work3_);
  cls_col_.draw_work2();
  pic_work2_->set_picture(cls_col_.work2());

  for (PictureBox *pic : {pic_work1_, pic_work2_, pic_work3_, pic_select_})
    connect(pic, &PictureBox::hovered, this,
            [this, pic](int x, int y) { show_readout(pic->picture(), x, y); });
  for (PictureBox *pic : {pic_work1_, pic_work2_, pic_select_})
    connect(pic, &PictureBox::clicked, this,
            [this, pic](int x, int y) { pick(pic->picture(), x, y); });
  // On a named table the whole row stands for its colour, its name and empty part too.
  connect(pic_palette_, &PictureBox::hovered, this, [this](int x, int y) {
    txt_color_->setText(QString::fromStdString(color_readout(palette_rgb(x, y))));
  });
  connect(pic_palette_, &PictureBox::clicked, this, [this](int x, int y) {
    // The arrow keys go on from where the click was.
    palette_place_ = QPoint(x, y);
    show_palette_place();
    set_current(palette_rgb(x, y));
  });
  // Named tables are painted anew at the screen's scale, so that their names are sharp.
  pic_palette_->set_redraw(
      [this](QPainter &painter, const QRect &area) { return cls_col_.paint_named(painter, area); });
  pnl_palette_->installEventFilter(this);
  connect(pic_work3_, &PictureBox::clicked, this, &Hlp_Color::store_or_pick);
  for (int i = 0; i < 4; ++i)
    connect(btn_wk_[i], &QPushButton::clicked, this, [this, i] { set_corner(i); });
  for (QSpinBox *num : num_rgb_)
    connect(num, &QSpinBox::valueChanged, this, &Hlp_Color::fields_changed);
  connect(btn_ok_, &QPushButton::clicked, this, [this] {
    session_.accept();
    accept();
  });
  connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);

  gui::place_on_chosen_screen(this);
}

void Hlp_Color::lay_out() {
  const double s = gui::layout_scale();
  auto px = [s](int v) { return int(std::lround(v * s)); };
  auto place = [&](QWidget *w, const char *name, int x, int y, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(x), px(y), px(width), px(height));
  };
  setFixedSize(px(kClientWidth), px(kClientHeight));
  setFont(QFont(kx::orvex::kLatinFace, 9));
  const QFont control_font(kx::orvex::kLatinFace, 8);

  lst_palette_ = new QListWidget(this);
  place(lst_palette_, "LST_PALETTE", 2, 2, 170, 60);
  lst_palette_->setUniformItemSizes(true);

  pnl_palette_ = new QScrollArea(this);
  place(pnl_palette_, "PNL_PALETTE", 180, 2, 260, 260);
  pnl_palette_->setWidgetResizable(false);
  pnl_palette_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  pnl_palette_->setBackgroundRole(QPalette::Dark);
  pic_palette_ = new PictureBox(s);
  pic_palette_->setObjectName(QStringLiteral("PIC_PALETTE"));
  pic_palette_->set_picture(cls_col_.palette(), true);
  pnl_palette_->setWidget(pic_palette_);

  pic_work1_ = new PictureBox(s, this);
  place(pic_work1_, "PIC_WORK1", 22, 68, 128, 64);
  pic_work2_ = new PictureBox(s, this);
  place(pic_work2_, "PIC_WORK2", 22, 134, 128, 128);

  static const char *const kCornerNames[4] = {"BTN_WK1", "BTN_WK2", "BTN_WK3", "BTN_WK4"};
  static const int kCornerAt[4][2] = {{2, 134}, {150, 134}, {2, 242}, {150, 242}};
  for (int i = 0; i < 4; ++i) {
    btn_wk_[i] = new QPushButton(this);
    place(btn_wk_[i], kCornerNames[i], kCornerAt[i][0], kCornerAt[i][1], 20, 20);
  }

  chk_work3_ = new QCheckBox(QStringLiteral("Store"), this);
  place(chk_work3_, "CHK_WORK3", 2, 268, 64, 20);
  chk_work3_->setChecked(true);
  pic_work3_ = new PictureBox(s, this);
  place(pic_work3_, "PIC_WORK3", 68, 268, kWork3Width, kWork3Height);

  auto *lbl_rgb = new QLabel(QStringLiteral("RGB"), this);
  place(lbl_rgb, "LBL_RGB", 2, 292, 48, 16);
  static const char *const kFieldNames[3] = {"NUM_R", "NUM_G", "NUM_B"};
  for (int i = 0; i < 3; ++i) {
    num_rgb_[i] = new QSpinBox(this);
    place(num_rgb_[i], kFieldNames[i], 52 + 50 * i, 290, 44, 20);
    num_rgb_[i]->setRange(0, 255);
  }
  pic_select_ = new PictureBox(s, this);
  place(pic_select_, "PIC_SELECT", 202, 290, kSwatchWidth, kSwatchHeight);

  btn_ok_ = new QPushButton(QStringLiteral("OK"), this);
  place(btn_ok_, "BTN_OK", 328, 290, 55, 20);
  btn_cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  place(btn_cancel_, "BTN_CANCEL", 388, 290, 55, 20);
  // Enter presses OK wherever the focus is; Escape cancels.
  for (QPushButton *b : findChildren<QPushButton *>()) b->setAutoDefault(false);
  btn_ok_->setDefault(true);

  txt_color_ = new QLineEdit(this);
  place(txt_color_, "TXT_COLOR", 2, 312, 440, 20);
  txt_color_->setReadOnly(true);

  for (QWidget *w : findChildren<QWidget *>()) w->setFont(control_font);

  // Tab order: the order of the layout table.
  QWidget *chain[] = {lst_palette_, pnl_palette_, btn_wk_[0],  btn_wk_[1],  btn_wk_[2],
                      btn_wk_[3],   chk_work3_,   num_rgb_[0], num_rgb_[1], num_rgb_[2],
                      btn_ok_,      btn_cancel_,  txt_color_};
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void Hlp_Color::select_palette(int index) {
  if (!cls_col_.draw_palette(index)) return;
  pic_palette_->set_picture(cls_col_.palette(), true);
  palette_place_.reset();
  show_palette_place();
}

bool Hlp_Color::eventFilter(QObject *watched, QEvent *event) {
  if (watched == pnl_palette_ && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool far = (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) != 0;
    switch (key->key()) {
      case Qt::Key_Left:
        return move_on_palette(-1, 0, far);
      case Qt::Key_Right:
        return move_on_palette(1, 0, far);
      case Qt::Key_Up:
        return move_on_palette(0, -1, far);
      case Qt::Key_Down:
        return move_on_palette(0, 1, far);
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool Hlp_Color::move_on_palette(int dx, int dy, bool far) {
  const QImage &pic = cls_col_.palette();
  if (pic.isNull()) return false;
  const bool named = cls_col_.named_color_at(0).has_value();
  QPoint at;
  if (!palette_place_) {
    // The first key picks the top left of what is in view.
    QPoint pixel(0, 0);
    pic_palette_->pixel_at(pic_palette_->mapFrom(pnl_palette_->viewport(), QPoint(0, 0)), &pixel);
    at = named ? QPoint(30, pixel.y() / kNamedBand * kNamedBand + kNamedBand / 2) : pixel;
  } else {
    // One pixel of a colour plane (eight with Shift or Ctrl); one row of a named table (ten).
    const int step = named ? kNamedBand * (far ? 10 : 1) : (far ? 8 : 1);
    at = *palette_place_ + QPoint(named ? 0 : dx * step, dy * step);
  }
  at.setX(std::clamp(at.x(), 0, pic.width() - 1));
  at.setY(std::clamp(at.y(), 0, pic.height() - 1));
  if (named) at.setY(std::min(at.y(), pic.height() - kNamedBand / 2));
  palette_place_ = at;
  show_palette_place();
  const uint32_t rgb = palette_rgb(at.x(), at.y());
  set_current(rgb);
  txt_color_->setText(QString::fromStdString(color_readout(rgb)));
  return true;
}

void Hlp_Color::show_palette_place() {
  if (!palette_place_) {
    pic_palette_->set_marker(std::nullopt);
    return;
  }
  const QPoint at = *palette_place_;
  if (cls_col_.named_color_at(at.y())) {
    // The whole row stands for its colour.
    const int top = at.y() / kNamedBand * kNamedBand;
    pic_palette_->set_marker(QRect(0, top, kNamedWidth, kNamedBand));
  } else {
    pic_palette_->set_marker(QRect(at.x() - 2, at.y() - 2, 5, 5));
  }
  const double s = gui::layout_scale();
  pnl_palette_->ensureVisible(int(std::lround(at.x() * s)), int(std::lround(at.y() * s)),
                              int(std::lround(24 * s)), int(std::lround(24 * s)));
}

void Hlp_Color::show_readout(const QImage &pic, int x, int y) {
  txt_color_->setText(QString::fromStdString(color_readout(pixel_rgb(pic, x, y))));
}

void Hlp_Color::pick(const QImage &pic, int x, int y) { set_current(pixel_rgb(pic, x, y)); }

uint32_t Hlp_Color::palette_rgb(int x, int y) const {
  if (const auto named = cls_col_.named_color_at(y)) return *named;
  return pixel_rgb(cls_col_.palette(), x, y);
}

void Hlp_Color::set_current(uint32_t rgb) {
  // The three fields change together; the colour is rebuilt once from all of them.
  const int parts[3] = {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker hold(num_rgb_[i]);
    num_rgb_[i]->setValue(parts[i]);
  }
  fields_changed();
}

void Hlp_Color::fields_changed() {
  session_.set_rgb(uint8_t(num_rgb_[0]->value()), uint8_t(num_rgb_[1]->value()),
                   uint8_t(num_rgb_[2]->value()));
  cls_col_.draw_work1(session_.current());
  pic_work1_->set_picture(cls_col_.work1());
  draw_swatch(bmp_work4_, session_.current());
  pic_select_->set_picture(bmp_work4_);
}

void Hlp_Color::store_or_pick(int x, int y) {
  if (!chk_work3_->isChecked()) {
    pick(bmp_work3_, x, y);
    return;
  }
  session_.store_at(x);
  draw_work3(bmp_work3_, session_.working().color3);
  pic_work3_->set_picture(bmp_work3_);
}

void Hlp_Color::set_corner(int corner) {
  session_.set_corner(corner);
  cls_col_.draw_work2();
  pic_work2_->set_picture(cls_col_.work2());
}

}  // namespace kx::pickers
