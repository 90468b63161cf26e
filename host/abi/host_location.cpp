#include "abi/host_location.h"

#include <dlfcn.h>

namespace kx::host {

std::string host_library_folder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&host_library_folder), &info) || !info.dli_fname) return ".";
  std::string path = info.dli_fname;
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace kx::host
