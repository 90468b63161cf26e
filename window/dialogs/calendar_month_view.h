// A month calendar that selects a run of consecutive days: click, drag, Shift+click and the
// arrow keys (with Shift to grow the run), with the month moved by the arrow buttons.
#pragma once

#include <QDate>
#include <QWidget>

#include "calendar_selection.h"

class QToolButton;

namespace kx::orvex::dialogs {

class CalendarMonthView : public QWidget {
  Q_OBJECT

 public:
  CalendarMonthView(const CalendarSelection &selection, QDate today, QWidget *parent = nullptr);

  const CalendarSelection &selection() const { return selection_; }
  // The first day of the month on show.
  QDate shown_month() const { return month_; }
  void show_month(QDate day);
  // Where a day of the page is drawn; empty when it is not on the page.
  QRect day_rect(QDate d) const;
  // The day drawn at p; invalid when p is not on a day.
  QDate day_at(QPoint p) const;
  // The "Today" line under the days.
  QRect today_rect() const;

 signals:
  void selection_changed();

 protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

 private:
  QDate first_cell() const;
  QRect grid_rect() const;
  int header_height() const;
  int weekday_height() const;
  int footer_height() const;
  void changed();
  void follow_focus();
  void update_buttons();

  CalendarSelection selection_;
  QDate today_;
  QDate month_;
  QToolButton *prev_;
  QToolButton *next_;
  bool dragging_ = false;
};

}  // namespace kx::orvex::dialogs
