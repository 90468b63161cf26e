#include "fs_test_support.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace {
int g_host_errno = 0;
}

// Stands in for the host's errno hand-over, so that tests can see what was reported.
extern "C" void KX_STDCALL Velloc_SetErrno(int err) { g_host_errno = err; }

namespace kx::fs::test {

int host_errno() { return g_host_errno; }
void reset_host_errno() { g_host_errno = 0; }

TempFolder::TempFolder() {
  char tmpl[] = "/tmp/kx fs ü XXXXXX";
  if (::mkdtemp(tmpl) != nullptr) path_ = tmpl;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  for (const auto &e : std::filesystem::recursive_directory_iterator(path_, ec)) {
    if (e.is_directory(ec) && !e.is_symlink(ec)) ::chmod(e.path().c_str(), 0755);
  }
  std::filesystem::remove_all(path_, ec);
}

}  // namespace kx::fs::test
