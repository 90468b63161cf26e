// _searchenv and _getmodulefilename.
#include <cerrno>
#include <string>

#include "fs_functions.h"
#include "plugin_state.h"
#include "search_path.h"

namespace kx::fs {

void fs_searchenv(const velloc_string *file, const velloc_string *variable, velloc_string *out) {
  std::u16string found;
  const HostWide wide_file = host_wide(file);
  if (wide_file) {
    const HostWide wide_variable = host_wide(variable);
    if (wide_variable) {
      errno = 0;
      std::optional<std::u16string> hit =
          platform::search_env(wide_file.get(), wide_variable.get());
      // A hit that does not fit the path buffer is refused rather than cut short.
      if (hit && hit->size() >= kPathBufferChars)
        errno = ENAMETOOLONG;
      else if (hit)
        found = std::move(*hit);
      report_errno(errno);
    }
  }
  Velloc_wc2str(out, found.c_str());
}

void fs_getmodulefilename(velloc_string *out) {
  const std::u16string path = platform::executable_path();
  // The buffer holds 1023 characters with the terminator; a longer path is not cut short.
  const bool fits = !path.empty() && path.size() < kPathBufferChars - 1;
  Velloc_wc2str(out, fits ? path.c_str() : nullptr);
}

}  // namespace kx::fs
