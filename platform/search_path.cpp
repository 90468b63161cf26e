/*
 * Finds files by probing candidate paths with access, and finds the running program by reading a
 * link. search_env stops at the first hit, so the order of the folders in the variable decides
 * between files of the same name.
 */
#include "search_path.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "path_ops.h"
#include "utf.h"
#include "wide_file_ops.h"

namespace kx::platform {
namespace {

bool exists(std::u16string_view path) { return ::access(native_path(path).c_str(), F_OK) == 0; }

}  // namespace

std::optional<std::u16string> search_env(std::u16string_view file, std::u16string_view variable) {
  if (file.empty()) return std::nullopt;
  // Failed probes set errno even when a later folder succeeds, so the caller's value is put back
  // at the end.
  const int saved = errno;
  std::optional<std::u16string> found;
  if (exists(file)) found = path_full(file);
  if (!found && !variable.empty()) {
    const char *list = ::getenv(native_path(variable).c_str());
    const std::u16string folders = list ? utf8_to_utf16(list) : std::u16string();
    size_t pos = 0;
    // At pos == size the entry is empty and skipped; the step past `end` then ends the loop.
    while (!found && pos <= folders.size()) {
      size_t end = folders.find(u':', pos);
      if (end == std::u16string::npos) end = folders.size();
      const std::u16string_view folder = std::u16string_view(folders).substr(pos, end - pos);
      pos = end + 1;
      if (folder.empty()) continue;  // an empty entry is the current directory, seen above
      std::u16string candidate(folder);
      if (candidate.back() != kPathSeparator) candidate.push_back(kPathSeparator);
      candidate.append(file);
      if (exists(candidate)) found = std::move(candidate);
    }
  }
  errno = saved;
  return found;
}

std::u16string executable_path() {
  // Grow until the link fits: readlink silently truncates to the buffer.
  std::vector<char> buf(1024);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    // A completely filled buffer may hold a cut link, so only a shorter result counts. readlink
    // writes no terminator, hence the explicit length.
    if (static_cast<size_t>(n) < buf.size()) return utf8_to_utf16(std::string_view(buf.data(), n));
    if (buf.size() >= (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
}

}  // namespace kx::platform
