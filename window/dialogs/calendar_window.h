// Hlp_Calender: a month calendar with OK and Cancel.
#pragma once

#include <QDialog>

#include "calendar_dates.h"

class QPushButton;

namespace kx::orvex::dialogs {

class CalendarMonthView;

class CalendarWindow : public QDialog {
  Q_OBJECT

 public:
  CalendarWindow(const CalendarSetup &setup, const QString &title, QDate today);

  CalendarMonthView *calendar() const { return calendar_; }

 private:
  CalendarMonthView *calendar_;
  QPushButton *ok_;
  QPushButton *cancel_;
};

// Shared by the windows of this folder: a frame without minimise and maximise boxes that stays
// out of the task bar, and a rectangle given in layout pixels (96 dpi) scaled to the screen.
void make_tool_window(QWidget *w);
QRect layout_rect(int x, int y, int w, int h);

}  // namespace kx::orvex::dialogs
