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

}  // namespace kx::host
