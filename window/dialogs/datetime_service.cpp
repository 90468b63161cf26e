// OrvexSelDateTime: the date-time dialog on the GUI thread while the caller waits.
#include <QLocale>
#include <QObject>
#include <memory>

#include "datetime_format.h"
#include "datetime_window.h"
#include "dialog_service.h"
#include "gui_thread.h"
#include "window_focus.h"

using namespace kx::orvex;
using namespace kx::orvex::dialogs;

extern "C" void KX_STDCALL OrvexSelDateTime(orvex_datetime_t *arg) {
  if (arg == nullptr) return;
  // A record the picker cannot show comes back as passed in, as if cancelled.
  const std::optional<DateTimeSetup> setup = check_datetime(*arg);
  arg->result = 0;
  if (!setup) return;
  const QString title = read_wide(arg->title);
  const QString format = qt_display_format(arg->format, QLocale());

  struct Outcome {
    bool ok = false;
    QDateTime value;
  };
  // The window writes here, never into the caller's record, so a late signal cannot reach it.
  auto outcome = std::make_shared<Outcome>();
  const bool closed = gui::run_dialog([&](gui::finish_fn finish) {
    auto *w = new DateTimeWindow(*setup, title, format, QDateTime::currentDateTime());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QDialog::finished, w, [w, outcome, finish](int code) {
      if (code == QDialog::Accepted) {
        outcome->ok = true;
        outcome->value = w->value();
      }
      finish();
    });
    gui::place_on_chosen_screen(w);
    gui::show_focused(w);
  });
  if (closed && outcome->ok) {
    const QDate d = outcome->value.date();
    const QTime t = outcome->value.time();
    arg->value = {static_cast<uint16_t>(d.year()),   static_cast<uint16_t>(d.month()),
                  static_cast<uint16_t>(d.day()),    static_cast<uint16_t>(t.hour()),
                  static_cast<uint16_t>(t.minute()), static_cast<uint16_t>(t.second()),
                  static_cast<uint16_t>(t.msec())};
    arg->result = 1;
  }
}
