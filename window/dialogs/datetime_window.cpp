// Layout of Hlp_DateTime, in layout pixels scaled to the screen.
#include "datetime_window.h"

#include <QDateTimeEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "calendar_window.h"
#include "gui_thread.h"

namespace kx::orvex::dialogs {
DateTimeWindow::DateTimeWindow(const DateTimeSetup &setup, const QString &title,
                               const QString &display_format, QDateTime now) {
  setObjectName("Hlp_DateTime");
  make_tool_window(this);
  setWindowTitle(title);
  setFont(QFont("Arial", 9));
  setFixedSize(layout_rect(0, 0, 234, 49).size());

  picker_ = new QDateTimeEdit(this);
  picker_->setObjectName("DLG_DateTime");
  // Wall-clock values without a zone: every day has every time of day.
  picker_->setTimeSpec(Qt::UTC);
  picker_->setGeometry(layout_rect(0, 0, 233, 21));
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

  const QFont button_font("Arial", 8);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("BTN_OK");
  ok_->setFont(button_font);
  ok_->setGeometry(layout_rect(118, 25, 55, 20));
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("BTN_CANCEL");
  cancel_->setFont(button_font);
  cancel_->setGeometry(layout_rect(178, 25, 55, 20));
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
