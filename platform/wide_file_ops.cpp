/*
 * Wraps the system calls for directories and file status, turning each UTF-16 path into UTF-8
 * bytes first and the working directory back into UTF-16. Results and errno come straight from the
 * calls.
 */
#include "wide_file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "utf.h"

namespace kx::platform {

std::string native_path(std::u16string_view path) { return utf16_to_utf8(path); }

std::optional<std::u16string> current_directory() {
  // getcwd sizes its own buffer, so no working directory is too long to read here.
  char *raw = ::getcwd(nullptr, 0);
  if (raw == nullptr) return std::nullopt;
  std::u16string out = utf8_to_utf16(raw);
  ::free(raw);
  return out;
}

int change_directory(std::u16string_view path) { return ::chdir(native_path(path).c_str()); }

int make_directory(std::u16string_view path) { return ::mkdir(native_path(path).c_str(), 0777); }

int remove_directory(std::u16string_view path) { return ::rmdir(native_path(path).c_str()); }

int file_status(std::u16string_view path, FileStatus &out) {
  // Cleared before the call, so a failure leaves no values from an earlier use.
  out = FileStatus{};
  struct statx st {};
  const std::string native = native_path(path);
  if (::statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0) return -1;
  out.mode = static_cast<uint16_t>(st.stx_mode);
  out.size = st.stx_size;
  out.access_time = st.stx_atime.tv_sec;
  out.modify_time = st.stx_mtime.tv_sec;
  // A file system without birth times leaves STATX_BTIME out of the returned mask, so the mask
  // decides, not the field's value.
  out.create_time = (st.stx_mask & STATX_BTIME) ? st.stx_btime.tv_sec : st.stx_ctime.tv_sec;
  return 0;
}

}  // namespace kx::platform
