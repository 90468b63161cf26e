// Layout of Hlp_DateTime, in layout pixels scaled to the screen.
#include "datetime_window.h"

#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "calendar_window.h"
#include "gui_thread.h"

namespace kx::orvex::dialogs {
namespace {

// The width the field needs for the widest text its format gives: every month, every weekday,
// morning and afternoon, and the widest digits.
int field_width(const QDateTimeEdit &edit) {
  const QFontMetrics fm(edit.font());
  const QString format = edit.displayFormat();
  int widest = 0;
  for (int month = 1; month <= 12; ++month)
    for (int day = 22; day <= 28; ++day)  // seven days: every weekday
      for (const QTime t : {QTime(8, 48, 48), QTime(20, 48, 48)})
        widest = std::max(widest, fm.horizontalAdvance(edit.locale().toString(
                                      QDateTime(QDate(2088, month, day), t, Qt::UTC), format)));
  // What the field adds around its text (frame, margins, the buttons or the popup arrow): its
  // size hint is measured on the texts of its limits and a space.
  int limits = 0;
  for (const QDateTime &v : {edit.minimumDateTime(), edit.maximumDateTime()})
    limits = std::max(limits, fm.horizontalAdvance(edit.locale().toString(v, format) + u' '));
  const int chrome = edit.sizeHint().width() - limits;
  return widest + std::max(chrome, 0) + fm.averageCharWidth();
}

}  // namespace

DateTimeWindow::DateTimeWindow(const DateTimeSetup &setup, const QString &title,
                               const QString &display_format, QDateTime now) {
  setObjectName("Hlp_DateTime");
  make_tool_window(this);
  setWindowTitle(title);
  setFont(QFont("Arial", 9));

  picker_ = new QDateTimeEdit(this);
  picker_->setObjectName("DLG_DateTime");
  // Wall-clock values without a zone: every day has every time of day.
  picker_->setTimeSpec(Qt::UTC);
  picker_->setDateTimeRange(setup.min, setup.max);
  picker_->setDisplayFormat(display_format);
  picker_->setCalendarPopup((picker_->displayedSections() & QDateTimeEdit::DateSections_Mask) != 0);
  QDateTime start;
  if (setup.value) {
    start = *setup.value;
    millisecond_ = setup.value->time().msec();
  } else {
    now.setTimeSpec(Qt::UTC);
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    start = std::clamp(now, setup.min, setup.max);
  }
  picker_->setDateTime(start);
  if (picker_->displayFormat() != display_format) {
    // Qt keeps its own format for one with nothing to edit: say why the field shows it.
    static std::once_flag told;
    std::call_once(told, [&] {
      std::fprintf(stderr,
                   "date-time picker: the display format \"%s\" has no date or time field; "
                   "the short date and time are shown instead\n",
                   display_format.toUtf8().constData());
    });
  }
  // The field is as wide as its longest text (any month, weekday and time of day), at least as
  // wide as the layout has it; the window widens with it and the buttons keep to its right.
  const int layout_width = layout_rect(0, 0, 233, 21).width();
  const int wanted = std::max(layout_width, field_width(*picker_));
  const int grow = wanted - layout_width;
  setFixedSize(layout_rect(0, 0, 234, 49).size() + QSize(grow, 0));
  picker_->setGeometry(layout_rect(0, 0, 233, 21).adjusted(0, 0, grow, 0));

  const QFont button_font("Arial", 8);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("BTN_OK");
  ok_->setFont(button_font);
  ok_->setGeometry(layout_rect(118, 25, 55, 20).translated(grow, 0));
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("BTN_CANCEL");
  cancel_->setFont(button_font);
  cancel_->setGeometry(layout_rect(178, 25, 55, 20).translated(grow, 0));
  setTabOrder(picker_, ok_);
  setTabOrder(ok_, cancel_);
  picker_->setFocus();

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QDateTime DateTimeWindow::value() const {
  QDateTime v = picker_->dateTime();
  const QTime t = v.time();
  v.setTime(QTime(t.hour(), t.minute(), t.second(), millisecond_));
  return v;
}

}  // namespace kx::orvex::dialogs
