// Pictures of the calendar with a range selected and of the date-time picker showing the long
// date and a custom format.
#include <QDir>
#include <QPushButton>
#include <future>

#include "dialog_service.h"
#include "shot_window.h"

using namespace kx::orvex;

namespace {

// Opens the calendar once and the date-time picker twice, saves each as a PNG and closes it
// through its Cancel button. Each dialog call blocks until its window closes, so it runs on a
// second thread while this one waits for the window, takes the picture and presses Cancel on the
// GUI thread.
void press_cancel(QWidget *w) {
  gui::run_sync([w] { w->findChild<QPushButton *>("BTN_CANCEL")->click(); });
}

bool shoot_datetime(const QString &dir, const char *file, const char *format) {
  orvex_datetime_t r{};
  r.title = u"Date and time";
  r.format = format;
  r.value = {2024, 3, 5, 14, 7, 9, 0};
  auto done = std::async(std::launch::async, [&] { OrvexSelDateTime(&r); });
  QWidget *window = nullptr;
  // The callback only passes the window out, so that it can be cancelled after the picture is
  // saved.
  const bool ok = shots::save_window("Hlp_DateTime", dir, file, [&](QWidget *w) { window = w; });
  if (window != nullptr) press_cancel(window);
  // The other thread works on r by reference, so it has to finish before r goes out of scope.
  done.wait();
  return ok;
}

}  // namespace

int main(int argc, char **argv) {
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(dir);
  bool ok = true;
  {
    orvex_calender_t r{};
    r.title = u"Select days";
    r.max_select = 7;
    r.sel_start = {2024, 3, 12};
    r.sel_end = {2024, 3, 16};
    auto done = std::async(std::launch::async, [&] { OrvexSelCalender(&r); });
    QWidget *window = nullptr;
    ok &= shots::save_window("Hlp_Calender", dir, "calendar.png", [&](QWidget *w) { window = w; });
    if (window != nullptr) press_cancel(window);
    done.wait();
  }
  ok &= shoot_datetime(dir, "datetime_long.png", "");
  ok &= shoot_datetime(dir, "datetime_custom.png", "c'Due:' ddd dd MMM yyyy, HH:mm");
  OrvexShutdown();
  return ok ? 0 : 1;
}
