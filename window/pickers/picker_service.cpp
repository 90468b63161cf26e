// Slots 2 and 3 of the dialog table: the colour and font pickers. Each call builds its form on
// the GUI thread and waits until it has closed; the form writes the caller's record before it
// lets the caller go. Every call has its own working copy, so calls from several threads at
// once cannot mix their records.
#include <QObject>

#include "color_picker_window.h"
#include "color_session.h"
#include "dialogs/dialog_service.h"
#include "font_chooser.h"
#include "font_enumeration.h"
#include "font_picker_window.h"
#include "gui_thread.h"
#include "window_focus.h"

using namespace kx::pickers;
namespace gui = kx::orvex::gui;

extern "C" void KX_STDCALL OrvexSelColor(orvex_color_t *rec) {
  if (rec == nullptr) return;
  const orvex_color_t entry = *rec;
  const bool closed = gui::run_dialog([&](gui::finish_fn finish) {
    auto *form = new Hlp_Color(entry);
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &QDialog::finished, [form, rec, finish] {
      form->session().finish(*rec);
      finish();
    });
    gui::show_focused(form);
  });
  // No window could be shown: the entry comes back as after Cancel.
  if (!closed) ColorSession(entry).finish(*rec);
}

extern "C" int32_t KX_STDCALL OrvexSelFont(orvex_font_t *rec) {
  if (rec == nullptr) return 1;
  orvex_font_t io = *rec;
  io.result = 0;
  int32_t outcome = 1;
  gui::run_dialog([&](gui::finish_fn finish) {
    // On the GUI thread: the enumeration reads font configuration files through Qt, and the
    // first thread that uses Qt objects becomes Qt's main thread.
    auto *form = new Hlp_Font(io, enumerate_fonts(io.font));
    form->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(form, &QDialog::finished, [form, rec, &outcome, finish] {
      outcome = finish_font_call(form->io(), *rec);
      finish();
    });
    gui::show_focused(form);
  });
  return outcome;
}
