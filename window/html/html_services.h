// What the HTML window module borrows from the library that loads it. The module carries the
// web engine, which is large, so the library loads it only when a page window first opens.
#pragma once

#include <functional>

#include "orvex_api.h"
#include "orvex_html.h"

class QWidget;

namespace kx::orvex::html {

struct HtmlServices {
  // The GUI thread's dialog runner (see gui_thread.h).
  bool (*run_dialog)(const std::function<void(std::function<void()> finish)> &open);
  void (*place_on_chosen_screen)(QWidget *w);
  double (*layout_scale)();
  const OrvexDialogAPI_t *dialogs;
};

// Runs on the GUI thread: builds the window for entry (or the "Error" box when that fails)
// and shows it; finish is called once it has closed.
using open_window_fn = void (*)(const orvex_t *entry, const HtmlServices *services,
                                std::function<void()> finish);
constexpr const char *kOpenWindowSymbol = "orvex_html_open_window";
constexpr const char *kModuleName = "libORVEX32_html.so";

}  // namespace kx::orvex::html
