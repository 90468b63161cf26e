// Hlp_DateTime: a date-time picker with OK and Cancel.
#pragma once

#include <QDateTime>
#include <QDialog>

#include "calendar_dates.h"

class QDateTimeEdit;
class QPushButton;

namespace kx::orvex::dialogs {

class DateTimeWindow : public QDialog {
  Q_OBJECT

 public:
  // now: the value shown when the record gives none (moved inside the limits).
  DateTimeWindow(const DateTimeSetup &setup, const QString &title, const QString &display_format,
                 QDateTime now);

  QDateTimeEdit *picker() const { return picker_; }
  // The picker's value; the milliseconds are the initial value's, as the picker has no field
  // for them.
  QDateTime value() const;

 private:
  QDateTimeEdit *picker_;
  QPushButton *ok_;
  QPushButton *cancel_;
  int millisecond_ = 0;
};

}  // namespace kx::orvex::dialogs
