// OrvexEntry: one HTML window at a time, on the GUI thread, with the caller waiting. The web
// engine lives in a module of its own that is loaded on the first window, so that processes
// which never show a page do not pay for loading it.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "gui_thread.h"
#include "html_services.h"
#include "orvex_html.h"

namespace {

using namespace kx::orvex;

std::string own_folder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&own_folder), &info) || info.dli_fname == nullptr) return {};
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The module is never unloaded: Qt's web engine cannot be loaded twice in one process.
html::open_window_fn window_module() {
  static html::open_window_fn open = []() -> html::open_window_fn {
    const std::string beside = own_folder() + html::kModuleName;
    void *m = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (m == nullptr) m = dlopen(html::kModuleName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (m == nullptr) {
      std::fprintf(stderr, "ORVEX32: cannot load the HTML window module: %s\n", dlerror());
      return nullptr;
    }
    return reinterpret_cast<html::open_window_fn>(dlsym(m, html::kOpenWindowSymbol));
  }();
  return open;
}

bool set(const char *name) {
  const char *v = std::getenv(name);
  return v != nullptr && *v != '\0' && std::strcmp(v, "0") != 0;
}

// Chromium's sandbox refuses to run as root and then ends the whole process.
bool sandbox_allows_start() {
  if (geteuid() != 0 || set("QTWEBENGINE_DISABLE_SANDBOX")) return true;
  const char *flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags != nullptr && std::strstr(flags, "--no-sandbox") != nullptr) return true;
  std::fputs(
      "ORVEX32: the HTML window cannot run as root with the web engine's sandbox on; set "
      "QTWEBENGINE_DISABLE_SANDBOX=1 to run it\n",
      stderr);
  return false;
}

// Chromium logs its own passing troubles (no GPU under a virtual display, say) as errors on
// standard error; a script's user sees only fatal ones unless the environment asks for more.
void quiet_chromium_log() {
  static std::once_flag once;
  std::call_once(once, [] {
    const char *flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
    std::string value = flags != nullptr ? flags : "";
    if (value.find("--log-level") != std::string::npos) return;
    value += value.empty() ? "--log-level=3" : " --log-level=3";
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", value.c_str(), 1);
  });
}

std::atomic<bool> g_open{false};

}  // namespace

extern "C" KX_EXPORT void KX_STDCALL OrvexEntry(orvex_t *entry) {
  if (entry == nullptr || entry->to_view == nullptr) return;
  bool expected = false;
  if (!g_open.compare_exchange_strong(expected, true)) {
    std::fputs("ORVEX32: an HTML window is already open; one runs at a time\n", stderr);
    return;
  }
  struct Release {
    ~Release() { g_open = false; }
  } release;
  if (!sandbox_allows_start() || !gui::ensure_started()) return;
  quiet_chromium_log();
  html::open_window_fn open = window_module();
  if (open == nullptr) return;
  static const html::HtmlServices services{gui::run_dialog, gui::place_on_chosen_screen,
                                           gui::layout_scale,
                                           static_cast<const OrvexDialogAPI_t *>(OrvexAPI(2))};
  gui::run_dialog(
      [entry, open](gui::finish_fn finish) { open(entry, &services, std::move(finish)); });
}
