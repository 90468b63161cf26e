#include "window_stop.h"

#include <dlfcn.h>

#include <string>

#include "orvex_api.h"
#include "runner.h"

namespace kx::host {

void stop_host_windows() {
  // Only a library that is loaded already: stopping must not load one.
  const std::string beside = host_library_folder() + "/libORVEX32.so";
  for (const char *path : {beside.c_str(), "libORVEX32.so"}) {
    void *lib = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (lib == nullptr) continue;
    if (auto stop = reinterpret_cast<OrvexShutdown_fn>(dlsym(lib, "OrvexShutdown"))) stop();
    dlclose(lib);
  }
}

}  // namespace kx::host
