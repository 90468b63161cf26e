// OrvexSelCalender: the calendar dialog on the GUI thread while the caller waits.
#include <QObject>
#include <memory>

#include "calendar_month_view.h"
#include "calendar_window.h"
#include "dialog_service.h"
#include "gui_thread.h"
#include "window_focus.h"

using namespace kx::orvex;
using namespace kx::orvex::dialogs;

extern "C" void KX_STDCALL OrvexSelCalender(orvex_calender_t *arg) {
  if (arg == nullptr) return;
  // A record the calendar cannot show comes back as passed in, as if cancelled.
  const std::optional<CalendarSetup> setup = check_calendar(*arg);
  arg->result = 0;
  if (!setup) return;
  const QString title = read_wide(arg->title);

  struct Outcome {
    bool ok = false;
    QDate start, end;
  };
  // The window writes here, never into the caller's record, so a late signal cannot reach it.
  auto outcome = std::make_shared<Outcome>();
  const bool closed = gui::run_dialog([&](gui::finish_fn finish) {
    auto *w = new CalendarWindow(*setup, title, QDate::currentDate());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QDialog::finished, w, [w, outcome, finish](int code) {
      if (code == QDialog::Accepted) {
        outcome->ok = true;
        outcome->start = w->calendar()->selection().start();
        outcome->end = w->calendar()->selection().end();
      }
      finish();
    });
    gui::place_on_chosen_screen(w);
    gui::show_focused(w);
  });
  if (closed && outcome->ok) {
    arg->sel_start = to_triple(outcome->start);
    arg->sel_end = to_triple(outcome->end);
    arg->result = 1;
  }
}
