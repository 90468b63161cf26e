// Opening the window library: beside the host library first, then by the ordinary search.
#pragma once

#include <string>

namespace kx::host {

// The path tried first: libORVEX32.so in the host library's folder.
std::string window_library_path();

// A dlopen handle of the window library (RTLD_LOCAL), or null. With only_if_loaded the library
// is not loaded when it is not in the process already.
void *open_window_library(bool only_if_loaded = false);

}  // namespace kx::host
