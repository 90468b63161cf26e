/*
 * Finds the file this library was loaded from by the address of its own function, then reopens it
 * with RTLD_NODELETE so that a later dlclose leaves it mapped.
 */
#include "library_pin.h"

#include <dlfcn.h>

#include <mutex>

namespace kx::orvex {

void pin_library() {
  static std::once_flag once;
  std::call_once(once, [] {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&pin_library), &info) && info.dli_fname)
      dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  });
}

}  // namespace kx::orvex
