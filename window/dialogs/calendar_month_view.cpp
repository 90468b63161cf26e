// Drawing and input of the month calendar.
#include "calendar_month_view.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "gui_thread.h"

namespace kx::orvex::dialogs {
namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;

int px(double layout_pixels) {
  return static_cast<int>(std::lround(layout_pixels * gui::layout_scale()));
}

QDate first_of_month(QDate d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

CalendarMonthView::CalendarMonthView(const CalendarSelection &selection, QDate today,
                                     QWidget *parent)
    : QWidget(parent),
      selection_(selection),
      today_(today),
      month_(first_of_month(selection.start())) {
  setObjectName("DLG_CALENDER");
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  prev_ = new QToolButton(this);
  prev_->setObjectName("BTN_PREV_MONTH");
  prev_->setArrowType(Qt::LeftArrow);
  prev_->setAutoRaise(true);
  prev_->setFocusPolicy(Qt::NoFocus);
  next_ = new QToolButton(this);
  next_->setObjectName("BTN_NEXT_MONTH");
  next_->setArrowType(Qt::RightArrow);
  next_->setAutoRaise(true);
  next_->setFocusPolicy(Qt::NoFocus);
  connect(prev_, &QToolButton::clicked, this, [this] { show_month(month_.addMonths(-1)); });
  connect(next_, &QToolButton::clicked, this, [this] { show_month(month_.addMonths(1)); });
  update_buttons();
}

int CalendarMonthView::header_height() const { return px(24); }
int CalendarMonthView::weekday_height() const { return px(18); }
int CalendarMonthView::footer_height() const { return px(20); }

QRect CalendarMonthView::grid_rect() const {
  const int top = header_height() + weekday_height();
  return QRect(px(4), top, width() - 2 * px(4), height() - top - footer_height());
}

QDate CalendarMonthView::first_cell() const {
  const int first_weekday = static_cast<int>(QLocale().firstDayOfWeek());
  int back = (month_.dayOfWeek() - first_weekday + kColumns) % kColumns;
  if (back == 0) back = kColumns;  // always show a few days of the month before
  return month_.addDays(-back);
}

void CalendarMonthView::show_month(QDate day) {
  QDate m = first_of_month(day);
  if (m < first_of_month(selection_.min())) m = first_of_month(selection_.min());
  if (m > first_of_month(selection_.max())) m = first_of_month(selection_.max());
  if (m == month_) return;
  month_ = m;
  update_buttons();
  update();
}

void CalendarMonthView::update_buttons() {
  prev_->setEnabled(month_ > first_of_month(selection_.min()));
  next_->setEnabled(month_ < first_of_month(selection_.max()));
}

QRect CalendarMonthView::day_rect(QDate d) const {
  const qint64 i = first_cell().daysTo(d);
  if (i < 0 || i >= kColumns * kRows) return {};
  const QRect g = grid_rect();
  const int col = static_cast<int>(i % kColumns), row = static_cast<int>(i / kColumns);
  const int x0 = g.left() + g.width() * col / kColumns;
  const int x1 = g.left() + g.width() * (col + 1) / kColumns;
  const int y0 = g.top() + g.height() * row / kRows;
  const int y1 = g.top() + g.height() * (row + 1) / kRows;
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QDate CalendarMonthView::day_at(QPoint p) const {
  const QRect g = grid_rect();
  if (!g.contains(p)) return {};
  const int col = (p.x() - g.left()) * kColumns / g.width();
  const int row = (p.y() - g.top()) * kRows / g.height();
  return first_cell().addDays(row * kColumns + col);
}

QRect CalendarMonthView::today_rect() const {
  return QRect(0, height() - footer_height(), width(), footer_height());
}

void CalendarMonthView::resizeEvent(QResizeEvent *) {
  const int h = header_height(), w = px(22);
  prev_->setGeometry(px(4), (h - px(20)) / 2, w, px(20));
  next_->setGeometry(width() - px(4) - w, (h - px(20)) / 2, w, px(20));
}

void CalendarMonthView::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QPalette &pal = palette();
  p.fillRect(rect(), pal.base());
  const QLocale locale;

  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  p.setPen(pal.color(QPalette::Text));
  const QRect header(0, 0, width(), header_height());
  p.drawText(header, Qt::AlignCenter,
             locale.standaloneMonthName(month_.month()) + ' ' + QString::number(month_.year()));

  p.setFont(font());
  const QDate first = first_cell();
  const QRect g = grid_rect();
  for (int col = 0; col < kColumns; ++col) {
    const QRect cell = day_rect(first.addDays(col));
    const QRect r(cell.left(), header_height(), cell.width(), weekday_height());
    p.drawText(r, Qt::AlignCenter,
               locale.dayName(first.addDays(col).dayOfWeek(), QLocale::ShortFormat));
  }
  p.setPen(pal.color(QPalette::Mid));
  p.drawLine(g.left(), g.top() - 1, g.right(), g.top() - 1);

  for (int i = 0; i < kColumns * kRows; ++i) {
    const QDate d = first.addDays(i);
    const QRect r = day_rect(d);
    const bool own_month = d.month() == month_.month() && d.year() == month_.year();
    QColor text = pal.color(own_month ? QPalette::Text : QPalette::PlaceholderText);
    if (!selection_.selectable(d)) text = pal.color(QPalette::Disabled, QPalette::Text);
    if (selection_.contains(d)) {
      p.fillRect(
          r, pal.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
      text = pal.color(QPalette::HighlightedText);
    }
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, QString::number(d.day()));
    if (d == today_) {
      p.setPen(QColor(200, 40, 40));
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
  }

  const QRect foot = today_rect();
  p.setPen(QColor(200, 40, 40));
  const int mark = px(12);
  const QRect box(foot.left() + px(10), foot.center().y() - mark / 2, mark + px(4), mark);
  p.drawRect(box);
  p.setPen(pal.color(QPalette::Text));
  p.setFont(bold);
  p.drawText(foot.adjusted(box.right() + px(6), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             tr("Today: %1").arg(locale.toString(today_, QLocale::ShortFormat)));
}

void CalendarMonthView::changed() {
  update();
  emit selection_changed();
}

void CalendarMonthView::follow_focus() {
  const QDate f = selection_.focus();
  if (f.year() != month_.year() || f.month() != month_.month()) show_month(f);
}

void CalendarMonthView::mousePressEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint at = e->position().toPoint();
  if (today_rect().contains(at)) {
    if (!selection_.selectable(today_)) return;
    selection_.pick(today_);
    follow_focus();
    changed();
    return;
  }
  const QDate d = day_at(at);
  if (!d.isValid() || !selection_.selectable(d)) return;
  if (e->modifiers() & Qt::ShiftModifier) {
    selection_.extend(d);
  } else {
    selection_.pick(d);
  }
  dragging_ = true;
  changed();
}

void CalendarMonthView::mouseMoveEvent(QMouseEvent *e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
  const QDate d = day_at(e->position().toPoint());
  if (!d.isValid()) return;
  const QDate before_start = selection_.start(), before_end = selection_.end();
  selection_.extend(d);
  if (selection_.start() != before_start || selection_.end() != before_end) changed();
}

void CalendarMonthView::mouseReleaseEvent(QMouseEvent *e) {
  if (e->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  follow_focus();  // a day of the month before or after brings that month up
}

void CalendarMonthView::keyPressEvent(QKeyEvent *e) {
  int days = 0;
  switch (e->key()) {
    case Qt::Key_Left:
      days = -1;
      break;
    case Qt::Key_Right:
      days = 1;
      break;
    case Qt::Key_Up:
      days = -7;
      break;
    case Qt::Key_Down:
      days = 7;
      break;
    case Qt::Key_PageUp:
      show_month(month_.addMonths(-1));
      return;
    case Qt::Key_PageDown:
      show_month(month_.addMonths(1));
      return;
    default:
      QWidget::keyPressEvent(e);
      return;
  }
  const QDate target = selection_.focus().addDays(days);
  if (e->modifiers() & Qt::ShiftModifier) {
    selection_.extend(target);
  } else {
    selection_.pick(target);
  }
  follow_focus();
  changed();
}

}  // namespace kx::orvex::dialogs
