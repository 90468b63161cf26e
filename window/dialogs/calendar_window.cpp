// Layout of Hlp_Calender, in layout pixels scaled to the screen.
#include "calendar_window.h"

#include <QPushButton>
#include <cmath>

#include "calendar_month_view.h"
#include "gui_thread.h"

namespace kx::orvex::dialogs {
QRect layout_rect(int x, int y, int w, int h) {
  const double s = gui::layout_scale();
  auto r = [s](int v) { return static_cast<int>(std::lround(v * s)); };
  return QRect(r(x), r(y), r(w), r(h));
}

void make_tool_window(QWidget *w) {
  w->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowCloseButtonHint);
}

CalendarWindow::CalendarWindow(const CalendarSetup &setup, const QString &title, QDate today) {
  setObjectName("Hlp_Calender");
  make_tool_window(this);
  setWindowTitle(title);
  setFont(QFont("Arial", 9));
  // The controls' table fills 199 x 185 to its edges: the window's own margin (3 at the right,
  // 4 below) keeps Cancel off the frame.
  setFixedSize(layout_rect(0, 0, 199 + 3, 185 + 4).size());

  CalendarSelection selection(today, setup.max_select, setup.min, setup.max);
  if (setup.start) selection.set_start(*setup.start);
  if (setup.end) selection.set_end(*setup.end);
  calendar_ = new CalendarMonthView(selection, today, this);
  calendar_->setGeometry(layout_rect(0, 2, 199, 158));

  const QFont button_font("Arial", 8);
  ok_ = new QPushButton(tr("OK"), this);
  ok_->setObjectName("BTN_OK");
  ok_->setFont(button_font);
  ok_->setGeometry(layout_rect(84, 164, 55, 20));
  cancel_ = new QPushButton(tr("Cancel"), this);
  cancel_->setObjectName("BTN_CANCEL");
  cancel_->setFont(button_font);
  cancel_->setGeometry(layout_rect(144, 164, 55, 20));
  setTabOrder(calendar_, ok_);
  setTabOrder(ok_, cancel_);
  calendar_->setFocus();

  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace kx::orvex::dialogs
