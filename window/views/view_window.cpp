#include "view_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bmp_writer.h"
#include "dialogs/dialog_service.h"
#include "gui_thread.h"
#include "picture_image.h"
#include "text_convert.h"
#include "view_controls.h"
#include "zoomed_image.h"

namespace kx::views {

namespace {

constexpr int kBorder = 1;  // the picture box's single border
constexpr QColor kNavy(0, 0, 0x80);

QString from_caller_text(const char *text) {
  if (wchar16_t *w = mbcs2wcs(text, -1)) {
    QString s = QString::fromUtf16(w);
    std::free(w);
    return s;
  }
  return QString::fromLatin1(text);  // not valid in the code page: show its bytes as they are
}

}  // namespace

view_window::view_window(const wchar16_t *title, const view_layout &layout, uint8_t *closed,
                         std::shared_ptr<platform::Event> done)
    : QWidget(nullptr, Qt::Tool),
      layout_(layout),
      dpi_scale_(orvex::gui::layout_scale()),
      closed_(closed),
      done_(std::move(done)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title ? QString::fromUtf16(title) : QString());
  QFont font("Arial");
  font.setPointSizeF(8);
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::WindowText, kNavy);
  pal.setColor(QPalette::Text, kNavy);
  pal.setColor(QPalette::ButtonText, kNavy);
  setPalette(pal);
  setAutoFillBackground(true);

  // The controls keep their places; only the picture scrolls when it is larger than the room the
  // screen leaves it.
  content_ = this;

  text_ = new QPlainTextEdit(content_);
  text_->setObjectName("Txt_Mesg");
  text_->setReadOnly(true);
  text_->setGeometry(
      at(layout.text.x(), layout.text.y(), layout.text.width(), layout.text.height()));

  auto *label = new QLabel("Scale", content_);
  label->setObjectName("Lbl_Mesg1");
  label->move(at(layout.scale_label.x(), layout.scale_label.y()));
  label->adjustSize();
  num_x_ = new ClampedSpinBox(content_, kMinScale, kMaxScale, 1);
  num_x_->setObjectName("Num_X");
  num_x_->setGeometry(at(layout.num_x.x(), layout.num_x.y(), 50, 20));
  num_y_ = new ClampedSpinBox(content_, kMinScale, kMaxScale, 1);
  num_y_->setObjectName("Num_Y");
  num_y_->setGeometry(at(layout.num_y.x(), layout.num_y.y(), 50, 20));
  connect(num_x_, &QSpinBox::valueChanged, this, [this](int v) {
    scale_x_ = unsigned(v);
    show_at_zoom();
  });
  connect(num_y_, &QSpinBox::valueChanged, this, [this](int v) {
    scale_y_ = unsigned(v);
    show_at_zoom();
  });

  struct button {
    const char *name, *text;
    void (view_window::*action)();
  };
  const button buttons[] = {
      {"Btn_Save", "Save", &view_window::ask_and_save},
      {"Btn_AllCopy", "All Copy", &view_window::copy_all},
      {"Btn_Copy", "Copy", &view_window::copy_picture},
      {"Btn_Clear", "Clear", &view_window::clear_display},
      {"Btn_Close", "Close", &view_window::close_by_button},
  };
  int x = 4;
  for (const button &b : buttons) {
    if (!layout.clear_button && b.action == &view_window::clear_display) continue;
    auto *btn = new QPushButton(b.text, content_);
    btn->setObjectName(b.name);
    btn->setGeometry(at(x, layout.buttons_y, 60, 22));
    connect(btn, &QPushButton::clicked, this, b.action);
    x += 65;
  }

  scroll_ = new QScrollArea(content_);
  scroll_->setObjectName("picture_scroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  frame_ = new QFrame;
  frame_->setFrameStyle(QFrame::Box | QFrame::Plain);
  frame_->setLineWidth(kBorder);
  frame_->setAutoFillBackground(true);
  scroll_->setWidget(frame_);
  box_ = new PictureBox(frame_);
  box_->setObjectName(layout.picture_name);
  box_->move(kBorder, kBorder);
  box_->on_move = [this](int mx, int my) {
    if (auto p = mouse_to_picture(mx, my, scale_x_, scale_y_)) mouse_at(*p);
  };

  resize(at(0, 0, layout.client.width(), layout.client.height()).size());
  orvex::gui::place_on_chosen_screen(this);
}

view_window::~view_window() {
  // The caller may release its data once this is set: nothing reads it any more.
  if (done_) done_->set();
}

QTabWidget *view_window::add_tabs(int h, QWidget **page_1d, QWidget **page_2d) {
  auto *tab = new QTabWidget(content());
  tab->setObjectName("TAB_3D");
  tab->setGeometry(at(4, 4, 320, h));
  *page_1d = new QWidget;
  (*page_1d)->setObjectName("TAB_1D");
  *page_2d = new QWidget;
  (*page_2d)->setObjectName("TAB_2D");
  tab->addTab(*page_1d, "1D");
  tab->addTab(*page_2d, "2D");
  return tab;
}

QListWidget *view_window::add_list(QWidget *page, const QString &name, QRect r,
                                   const QStringList &items) {
  auto *list = new QListWidget(page);
  list->setObjectName(name);
  list->setGeometry(at(r.x(), r.y(), r.width(), r.height()));
  list->addItems(items);
  list->setCurrentRow(0);
  return list;
}

void view_window::add_offset(QWidget *page, int y, int n, ClampedSpinBox **num, QSlider **bar) {
  const QString suffix = QString::number(n);
  *num = new ClampedSpinBox(page, 0, 255, 0);
  (*num)->setObjectName("NUM_OFS" + suffix);
  (*num)->setGeometry(at(2, y, 50, 20));
  *bar = new QSlider(Qt::Horizontal, page);
  (*bar)->setObjectName("BAR_OFS" + suffix);
  (*bar)->setRange(0, 255);
  (*bar)->setTickPosition(QSlider::NoTicks);
  (*bar)->setGeometry(at(60, y, 250, 45));
}

QRect view_window::at(int x, int y, int w, int h) const {
  auto s = [this](int v) { return int(std::lround(v * dpi_scale_)); };
  return QRect(s(x), s(y), s(w), s(h));
}

QPoint view_window::at(int x, int y) const { return at(x, y, 0, 0).topLeft(); }

QMargins view_window::picture_margins() const {
  // The margins the picture has at zoom 1 keep it clear of the window's edges at every zoom.
  const QRect client = at(0, 0, layout_.client.width(), layout_.client.height());
  const QPoint pic = at(layout_.picture.x(), layout_.picture.y());
  return QMargins(pic.x(), pic.y(), client.width() - (pic.x() + kSide + 2 * kBorder),
                  client.height() - (pic.y() + kSide + 2 * kBorder));
}

void view_window::fit_to_picture() {
  const QRect client = at(0, 0, layout_.client.width(), layout_.client.height());
  const QMargins m = picture_margins();
  QSize wanted(std::max(client.width(), m.left() + frame_->width() + m.right()),
               std::max(client.height(), m.top() + frame_->height() + m.bottom()));
  // Up to the screen, title bar and borders included; the picture scrolls within what is left.
  if (QScreen *s = screen()) {
    const QRect room = s->availableGeometry();
    QSize decor = frameGeometry().size() - geometry().size();
    if (!isVisible() || decor.isEmpty()) decor = QSize(8, 32);  // not known before it is shown
    const QSize most = room.size() - decor;
    // A picture cut in one direction gets a scroll bar, which takes room in the other.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize whole = wanted;
    if (whole.width() > most.width()) wanted.rheight() += bar;
    if (whole.height() > most.height()) wanted.rwidth() += bar;
    wanted = wanted.boundedTo(most);
    resize(wanted);
    if (isVisible()) {
      // Keep the grown window on its screen (a window system that places windows itself may
      // ignore the move).
      QRect f = frameGeometry();
      const QPoint shift(std::min(0, room.right() - f.right()),
                         std::min(0, room.bottom() - f.bottom()));
      if (!shift.isNull()) move(pos() + shift);
    }
  } else {
    resize(wanted);
  }
  place_picture();
}

void view_window::place_picture() {
  const QMargins m = picture_margins();
  scroll_->setGeometry(m.left(), m.top(), std::max(0, width() - m.left() - m.right()),
                       std::max(0, height() - m.top() - m.bottom()));
}

void view_window::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  place_picture();
}

void view_window::show_at_zoom() {
  box_->set_image(zoomed_image(picture(), scale_x_, scale_y_));
  frame_->resize(box_->width() + 2 * kBorder, box_->height() + 2 * kBorder);
  fit_to_picture();
}

void view_window::show_text(const char *text) {
  if (text) text_->setPlainText(from_caller_text(text));
}

void view_window::show_own_text(const QString &text) { text_->setPlainText(text); }

int view_window::save_to(std::u16string_view path) {
  const int err = write_bmp24(path, picture());
  if (err != 0) {
    auto *box = new QMessageBox(QMessageBox::Warning, "Save",
                                QString("The picture could not be saved to %1:\n%2")
                                    .arg(QString::fromUtf16(path.data(), qsizetype(path.size())),
                                         QString::fromLocal8Bit(std::strerror(err))),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }
  return err;
}

void view_window::ask_and_save() {
  constexpr uint32_t kUnits = 1024;
  auto file = std::make_unique<wchar16_t[]>(kUnits);
  // Description and pattern, each terminated, and an empty string closing the list. The dialog
  // adds the pattern's extension to a name typed without one, so it is written in lower case.
  static const wchar16_t kFilter[] = u"Bitmap(*.bmp)\0*.bmp\0";
  QPointer<view_window> self(this);
  const int32_t chosen =
      OrvexGetFile(u"Select File Name", nullptr, kUnits - 1, file.get(), kFilter, 0, 49);
  // The dialog runs its own event loop: the window may have been closed meanwhile.
  if (!self || chosen != 1 || file[0] == 0) return;
  file[kUnits - 1] = 0;
  save_to(std::u16string_view(file.get()));
}

void view_window::copy_all() { QGuiApplication::clipboard()->setImage(grab().toImage()); }

void view_window::copy_picture() {
  std::optional<view_clip> c = clip();
  if (!c || !c->picture) return;
  // A copy of its own: the clipboard keeps it after the window and its picture are gone.
  auto *data = new QMimeData;
  data->setImageData(image_of(*c->picture).copy());
  if (!c->text.empty()) data->setText(QString::fromStdString(c->text));
  QGuiApplication::clipboard()->setMimeData(data);
}

void view_window::clear_display() {
  box_->clear_white();
  text_->clear();
  draw_initial_ = true;
}

void view_window::close_by_button() {
  std::atomic_ref<uint8_t>(*closed_).store(1, std::memory_order_release);
  close();
}

namespace {

QString colour_text(uint32_t pixel) {
  return QString("red=%1 green=%2 blue=%3")
      .arg(red_of(pixel))
      .arg(green_of(pixel))
      .arg(blue_of(pixel));
}

}  // namespace

QString own_readout(std::initializer_list<uint32_t> xyz, uint32_t pixel) {
  static const char *const kName[3] = {"x", "y", "z"};
  QStringList parts;
  for (uint32_t v : xyz) parts << QString("%1=%2").arg(kName[parts.size() % 3]).arg(v);
  return parts.join(' ') + '\n' + colour_text(pixel);
}

QString own_readout_1d(uint32_t x, uint32_t value, uint32_t pixel) {
  return QString("x=%1 value=%2\n").arg(x).arg(value) + colour_text(pixel);
}

}  // namespace kx::views
