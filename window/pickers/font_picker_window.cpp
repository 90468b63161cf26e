// Hlp_Font: lays out the font picker and forwards its events to the font chooser and the sample.
#include "font_picker_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "font_sample.h"
#include "font_substitutions.h"
#include "gui_thread.h"
#include "picture_box.h"

namespace kx::pickers {

namespace gui = kx::orvex::gui;
namespace {

constexpr int kClientWidth = 404, kClientHeight = 441;

const char *const kPitchItems[] = {"Variable", "Fixed"};
const char *const kFamilyItems[] = {"Roman", "Swiss", "Modern", "Script", "Decorative"};
const char *const kTypeItems[] = {"TrueType", "Device", "Raster"};
const char *const kWeightItems[] = {"Default", "Thin",     "ExtraLight", "Light",     "Normal",
                                    "Medium",  "SemiBold", "Bold",       "ExtraBold", "Heavy"};
const char *const kPrecisionItems[] = {"Default",  "String",        "Character",     "Stroke",
                                       "TrueType", "Device",        "Raster",        "TrueTypeOnly",
                                       "Outline",  "ScreenOutline", "PostScriptOnly"};
const char *const kQualityItems[] = {
    "Default", "Draft", "Proof", "NonAntiAliased", "AntiAliased", "Cleartype", "CleartypeNatural"};

template <size_t N>
QStringList items(const char *const (&list)[N]) {
  QStringList out;
  for (const char *s : list) out << QString::fromLatin1(s);
  return out;
}

QStringList items(const std::vector<std::u16string> &list) {
  QStringList out;
  for (const auto &s : list) out << QString::fromStdU16String(s);
  return out;
}

std::vector<int> selected_rows(const QListWidget *list) {
  std::vector<int> rows;
  for (const QModelIndex &i : list->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

Hlp_Font::Hlp_Font(const orvex_font_t &io, std::vector<font_enum_t> fonts, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      io_(io),
      fnt_list_(io, std::move(fonts)),
      bmp_sample_(kSampleWidth, kSampleHeight, QImage::Format_RGB32) {
  setObjectName(QStringLiteral("Hlp_Font"));
  bmp_sample_.fill(Qt::white);
  lay_out();
  pic_sample_->set_picture(bmp_sample_);
  pic_sample_->set_redraw([this](QPainter &painter, const QRect &area) {
    painter.fillRect(area, Qt::white);
    if (shown_) paint_sample(painter, shown_->text, shown_->font, shown_->extra, shown_->place);
    return true;
  });

  // The title is read only here, while the caller waits.
  setWindowTitle(io_.title != nullptr ? QString::fromUtf16(io_.title) : QString());

  fill_names();
  fill_face_scripts();
  sel_script_->addItems(items(fnt_list_.script_items()));
  for (QListWidget *list : {sel_script_, sel_pf_lo_, sel_pf_hi_, sel_type_}) set_row_heights(list);
  sel_script_->setEnabled(fnt_list_.enabled().script);

  const FontFields &f = fnt_list_.fields();
  sel_width_->setCurrentIndex(f.weight);
  sel_precis_->setCurrentIndex(f.precision);
  sel_quality_->setCurrentIndex(f.quality);
  chk_italic_->setChecked(f.italic);
  chk_underline_->setChecked(f.underline);
  chk_strike_->setChecked(f.strike);
  num_width_->setValue(f.width);
  num_height_->setValue(f.height);
  num_escapement_->setValue(f.escapement);
  num_extraspace_->setValue(f.extra_space);

  const FontEnabled &on = fnt_list_.enabled();
  num_height_->setEnabled(on.height);
  num_width_->setEnabled(on.width);
  num_extraspace_->setEnabled(on.extra_space);
  num_escapement_->setEnabled(on.escapement);
  sel_precis_->setEnabled(on.precision);
  sel_quality_->setEnabled(on.quality);
  for (QWidget *w : {static_cast<QWidget *>(chk_italic_), static_cast<QWidget *>(chk_underline_),
                     static_cast<QWidget *>(chk_strike_), static_cast<QWidget *>(sel_width_)})
    w->setEnabled(on.style);
  sel_pf_lo_->setEnabled(on.pitch);
  sel_pf_hi_->setEnabled(on.family);

  for (QListWidget *list : {sel_script_, sel_pf_lo_, sel_pf_hi_, sel_type_})
    connect(list, &QListWidget::itemSelectionChanged, this, &Hlp_Font::filters_changed);
  connect(sel_name_, &QComboBox::currentIndexChanged, this, &Hlp_Font::face_changed);
  connect(btn_draw_, &QPushButton::clicked, this, &Hlp_Font::draw_clicked);
  connect(btn_ok_, &QPushButton::clicked, this, &Hlp_Font::ok_clicked);
  connect(btn_cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The panel's view is the form's to choose: whatever scrolls it (the wheel, the arrow keys) is
  // undone, so the sample can neither leave the view nor come back to a different place.
  connect(pnl_sample_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (v != sample_view_.x()) pnl_sample_->horizontalScrollBar()->setValue(sample_view_.x());
  });
  connect(pnl_sample_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    if (v != sample_view_.y()) pnl_sample_->verticalScrollBar()->setValue(sample_view_.y());
  });

  gui::place_on_chosen_screen(this);
}

void Hlp_Font::lay_out() {
  const double s = gui::layout_scale();
  auto px = [s](int v) { return int(std::lround(v * s)); };
  auto place = [&](QWidget *w, const char *name, int x, int y, int width, int height) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(x), px(y), px(width), px(height));
  };
  auto list = [&](QWidget *parent, const char *name, int x, int y, int w, int h,
                  QAbstractItemView::SelectionMode mode) {
    auto *l = new QListWidget(parent);
    place(l, name, x, y, w, h);
    l->setSelectionMode(mode);
    // Rows as high as the layout's lists have them (12 pixels at 9 points), without a
    // sideways scroll bar, so that the small lists show all their items.
    l->setUniformItemSizes(true);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
  };
  auto combo = [&](QWidget *parent, const char *name, int y) {
    auto *c = new QComboBox(parent);
    place(c, name, 4, y, 200, 21);
    return c;
  };
  auto number = [&](QWidget *parent, const char *name, int x, int y, int range) {
    auto *n = new QSpinBox(parent);
    place(n, name, x, y, 70, 19);
    n->setRange(-range, range);
    n->setAlignment(Qt::AlignRight);
    // Plain digits whatever the locale: an escapement of 3599 is not "3.599".
    n->setGroupSeparatorShown(false);
    return n;
  };
  auto label = [&](QWidget *parent, const char *name, const char *text, int x, int y) {
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(px(x), px(y));
    l->adjustSize();
    return l;
  };
  auto check = [&](QWidget *parent, const char *name, const char *text, int y) {
    auto *c = new QCheckBox(QString::fromLatin1(text), parent);
    place(c, name, 4, y, 75, 20);
    return c;
  };

  setFixedSize(px(kClientWidth), px(kClientHeight));
  setFont(QFont(kx::orvex::kCjkFace, 9));

  static const char *const kGroupNames[4] = {"GRP_1", "GRP_2", "GRP_3", "GRP_4"};
  static const int kGroupAt[4][4] = {
      {4, 4, 170, 160}, {180, 4, 210, 160}, {4, 166, 80, 80}, {90, 166, 300, 80}};
  for (int i = 0; i < 4; ++i) {
    grp_[i] = new QGroupBox(this);
    place(grp_[i], kGroupNames[i], kGroupAt[i][0], kGroupAt[i][1], kGroupAt[i][2], kGroupAt[i][3]);
  }

  sel_script_ = list(grp_[0], "SEL_SCRIPT", 4, 18, 160, 52, QAbstractItemView::ExtendedSelection);
  sel_pf_lo_ = list(grp_[0], "SEL_PF_LO", 4, 78, 78, 28, QAbstractItemView::MultiSelection);
  sel_pf_lo_->addItems(items(kPitchItems));
  sel_pf_hi_ = list(grp_[0], "SEL_PF_HI", 84, 78, 80, 76, QAbstractItemView::MultiSelection);
  sel_pf_hi_->addItems(items(kFamilyItems));
  sel_type_ = list(grp_[0], "SEL_TYPE", 4, 114, 78, 40, QAbstractItemView::MultiSelection);
  sel_type_->addItems(items(kTypeItems));

  sel_name_ = combo(grp_[1], "SEL_NAME", 18);
  sel_script2_ = combo(grp_[1], "SEL_SCRIPT2", 42);
  sel_width_ = combo(grp_[1], "SEL_WIDTH", 66);
  sel_width_->addItems(items(kWeightItems));
  sel_precis_ = combo(grp_[1], "SEL_PRECIS", 90);
  sel_precis_->addItems(items(kPrecisionItems));
  sel_quality_ = combo(grp_[1], "SEL_QUALITY", 114);
  sel_quality_->addItems(items(kQualityItems));

  chk_italic_ = check(grp_[2], "CHK_ITALIC", "Italic", 14);
  chk_underline_ = check(grp_[2], "CHK_UNDERLINE", "Underline", 36);
  chk_strike_ = check(grp_[2], "CHK_STRIKE", "Strike", 58);

  label(grp_[3], "LBL_HEIGHT", "Height", 4, 18);
  num_height_ = number(grp_[3], "NUM_HEIGHT", 50, 14, 1024);
  label(grp_[3], "LBL_WIDTH", "Width", 4, 40);
  num_width_ = number(grp_[3], "NUM_WIDTH", 50, 37, 1024);
  label(grp_[3], "LBL_EXTRASPACE", "Extra Space", 138, 18);
  num_extraspace_ = number(grp_[3], "NUM_EXTRASPACE", 220, 14, 1024);
  label(grp_[3], "LBL_ESCAPEMENT", "Escapement", 138, 40);
  num_escapement_ = number(grp_[3], "NUM_ESCAPEMENT", 220, 37, 3599);

  txt_sample_ = new QLineEdit(QStringLiteral("Sample"), this);
  place(txt_sample_, "TXT_SAMPLE", 4, 256, 150, 19);
  btn_draw_ = new QPushButton(QStringLiteral("Draw"), this);
  place(btn_draw_, "BTN_DRAW", 160, 254, 70, 23);
  btn_ok_ = new QPushButton(QStringLiteral("OK"), this);
  place(btn_ok_, "BTN_OK", 235, 254, 70, 23);
  btn_cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  place(btn_cancel_, "BTN_CANCEL", 310, 254, 70, 23);
  // Enter presses OK wherever the focus is, Draw included; Escape cancels.
  for (QPushButton *b : {btn_draw_, btn_ok_, btn_cancel_}) b->setAutoDefault(false);
  btn_ok_->setDefault(true);

  lbl_size_ = new QLabel(this);
  place(lbl_size_, "LBL_SIZE", 4, 285, 300, 20);

  pnl_sample_ = new QScrollArea(this);
  place(pnl_sample_, "PNL_SAMPLE", 4, 315, 376, 115);
  pnl_sample_->setWidgetResizable(false);
  // Draw brings the whole sample into the view (shrunk when it would not fit), so there is
  // nothing to scroll to: the rest of the picture is white.
  pnl_sample_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pnl_sample_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  pic_sample_ = new PictureBox(s);
  pic_sample_->setObjectName(QStringLiteral("PIC_SAMPLE"));
  pic_sample_->resize(px(kSampleWidth), px(kSampleHeight));
  pnl_sample_->setWidget(pic_sample_);

  // Tab order: the order of the layout table.
  QWidget *chain[] = {sel_script_,     sel_pf_lo_,  sel_pf_hi_,  sel_type_,    sel_name_,
                      sel_script2_,    sel_width_,  sel_precis_, sel_quality_, chk_italic_,
                      chk_underline_,  chk_strike_, num_height_, num_width_,   num_extraspace_,
                      num_escapement_, txt_sample_, btn_draw_,   btn_ok_,      btn_cancel_,
                      pnl_sample_};
  for (size_t i = 1; i < std::size(chain); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void Hlp_Font::set_row_heights(QListWidget *list) {
  const int h = int(std::lround(12 * gui::layout_scale()));
  for (int i = 0; i < list->count(); ++i) list->item(i)->setSizeHint(QSize(0, h));
}

void Hlp_Font::fill_names() {
  const QSignalBlocker hold(sel_name_);
  sel_name_->clear();
  sel_name_->addItems(items(fnt_list_.name_items()));
  sel_name_->setCurrentIndex(fnt_list_.fields().face);
  sel_name_->setEnabled(fnt_list_.enabled().name);
}

void Hlp_Font::fill_face_scripts() {
  sel_script2_->clear();
  sel_script2_->addItems(items(fnt_list_.script2_items()));
  sel_script2_->setCurrentIndex(fnt_list_.fields().script);
  sel_script2_->setEnabled(fnt_list_.enabled().script2);
}

void Hlp_Font::filters_changed() {
  FontFilters f;
  f.scripts = selected_rows(sel_script_);
  f.pitch = selected_rows(sel_pf_lo_);
  f.family = selected_rows(sel_pf_hi_);
  f.type = selected_rows(sel_type_);
  fnt_list_.set_filters(f);
  fill_names();
  fill_face_scripts();
}

void Hlp_Font::face_changed(int index) {
  fnt_list_.choose_face(index);
  fill_face_scripts();
}

void Hlp_Font::read_controls() {
  FontFields f = fnt_list_.fields();
  f.script = sel_script2_->currentIndex();
  f.weight = sel_width_->currentIndex();
  f.precision = sel_precis_->currentIndex();
  f.quality = sel_quality_->currentIndex();
  f.italic = chk_italic_->isChecked();
  f.underline = chk_underline_->isChecked();
  f.strike = chk_strike_->isChecked();
  f.height = num_height_->value();
  f.width = num_width_->value();
  f.extra_space = num_extraspace_->value();
  f.escapement = num_escapement_->value();
  fnt_list_.edit(f);
}

void Hlp_Font::draw_clicked() {
  read_controls();
  bmp_sample_.fill(Qt::white);
  LOGFONTW lf;
  int32_t extra = 0;
  // Without an enumerated font for the face and script the picture stays white and the size
  // label keeps its text.
  shown_.reset();
  if (fnt_list_.read_parm(&lf, &extra)) {
    const QString text = txt_sample_->text();
    const SamplePlacement place = fit_sample(text, lf, extra, sample_view());
    lbl_size_->setText(draw_sample(bmp_sample_, text, lf, extra, place));
    shown_ = shown_sample{text, lf, extra, place};
    show_sample(sample_bounds(text, lf, extra, place).toAlignedRect());
  }
  pic_sample_->set_picture(bmp_sample_);
}

QSize Hlp_Font::sample_view() const {
  const double s = gui::layout_scale();
  return QSize(int(pnl_sample_->viewport()->width() / s),
               int(pnl_sample_->viewport()->height() / s));
}

void Hlp_Font::show_sample(const QRect &box) {
  // The text sits in a picture larger than the panel: bring it into sight.
  const double s = gui::layout_scale();
  const QPoint at = scroll_to_show(box, sample_view(), bmp_sample_.size());
  sample_view_ = QPoint(int(std::lround(at.x() * s)), int(std::lround(at.y() * s)));
  pnl_sample_->horizontalScrollBar()->setValue(sample_view_.x());
  pnl_sample_->verticalScrollBar()->setValue(sample_view_.y());
}

void Hlp_Font::ok_clicked() {
  read_controls();
  fnt_list_.accept(io_);
  accept();
}

}  // namespace kx::pickers
