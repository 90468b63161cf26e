// The entry point of the HTML window module, called by OrvexEntry on the GUI thread.
#include <QWebEngineProfile>

#include "error_box.h"
#include "html_services.h"
#include "html_window.h"
#include "page_scheme.h"

using namespace kx::orvex::html;

extern "C" KX_EXPORT void orvex_html_open_window(const orvex_t *entry, const HtmlServices *services,
                                                 std::function<void()> finish) {
  register_page_scheme();
  HtmlWindow *w = nullptr;
  QString failure;
  try {
    w = new HtmlWindow(*entry, *services, finish);
    w->start();
    w->show();
    return;
  } catch (const std::exception &e) {
    failure = describe(e);
  } catch (...) {
    failure = QStringLiteral("unknown exception");
  }
  if (w != nullptr) {
    w->disown();
    delete w;
  }
  show_error_box(failure, std::move(finish));
}
