#include "windows/window_stop.h"

#include <dlfcn.h>

#include <string>

#include "orvex_api.h"
#include "windows/window_library.h"

namespace kx::host {

void stop_host_windows() {
  // Only a library that is loaded already: stopping must not load one.
  void *lib = open_window_library(true);
  if (lib == nullptr) return;
  if (auto stop = reinterpret_cast<OrvexShutdown_fn>(dlsym(lib, "OrvexShutdown"))) stop();
  dlclose(lib);
}

namespace {

// Calls the export `name` (a void function) of the loaded window library, if it has one.
template <typename Fn>
void call_loaded(const char *name) {
  void *lib = open_window_library(true);
  if (lib == nullptr) return;
  if (auto fn = reinterpret_cast<Fn>(dlsym(lib, name))) fn();
  dlclose(lib);
}

}  // namespace

void interrupt_window_scripts() { call_loaded<OrvexInterrupt_fn>("OrvexInterrupt"); }

void cancel_host_dialogs() { call_loaded<OrvexCancelDialogs_fn>("OrvexCancelDialogs"); }

}  // namespace kx::host
