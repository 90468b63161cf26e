#include "windows/window_library.h"

#include <dlfcn.h>

#include "abi/host_location.h"

namespace kx::host {

std::string window_library_path() { return host_library_folder() + "/libORVEX32.so"; }

void *open_window_library(bool only_if_loaded) {
  const int flags = RTLD_NOW | RTLD_LOCAL | (only_if_loaded ? RTLD_NOLOAD : 0);
  void *lib = dlopen(window_library_path().c_str(), flags);
  return lib != nullptr ? lib : dlopen("libORVEX32.so", flags);
}

}  // namespace kx::host
