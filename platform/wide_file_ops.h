// The C run-time's wide-character directory and status functions on POSIX: UTF-16 paths in,
// UTF-8 names on disk, errno set on failure as the run-time does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

// The bytes the system call sees for a UTF-16 path (ill-formed UTF-16 becomes U+FFFD).
std::string native_path(std::u16string_view path);

// The working directory; nullopt with errno set on failure.
std::optional<std::u16string> current_directory();

// 0 on success, -1 with errno set on failure.
int change_directory(std::u16string_view path);
int make_directory(std::u16string_view path);  // mode 0777, narrowed by the umask
int remove_directory(std::u16string_view path);

// The status record of the 64-bit wide stat: mode bits 0x4000 directory, 0x8000 regular file
// (the POSIX file-type bits have the same values), times in seconds since 1970.
struct FileStatus {
  uint16_t mode = 0;
  uint64_t size = 0;
  int64_t access_time = 0;
  int64_t modify_time = 0;
  int64_t create_time = 0;  // birth time where the file system keeps one, else the change time
};

// Follows symbolic links; 0 on success, -1 with errno set (and `out` cleared) on failure.
int file_status(std::u16string_view path, FileStatus &out);

}  // namespace kx::platform
