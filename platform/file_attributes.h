// Win32 file attribute bits for POSIX files, derived from lstat/stat mode bits and the name.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kx::platform {

inline constexpr uint32_t kAttrReadOnly = 0x01;   // no write permission bit at all
inline constexpr uint32_t kAttrHidden = 0x02;     // the name starts with '.'
inline constexpr uint32_t kAttrDirectory = 0x10;  // a directory
inline constexpr uint32_t kAttrDevice = 0x40;     // fifo, socket, character or block device
inline constexpr uint32_t kAttrNormal = 0x80;     // a plain file with no other bit
inline constexpr uint32_t kAttrSymlink = 0x400;   // a symbolic link (the link itself)

// The attributes of an entry with this mode and name (UTF-8 or UTF-16 view of the last
// component); never 0, so 0 can mean "no entry".
uint32_t attributes_from_mode(mode_t mode, bool hidden_name);

// True for names that mark a hidden entry: they start with '.', except "." and "..".
template <typename Char>
bool is_hidden_name(std::basic_string_view<Char> name) {
  if (name.empty() || name[0] != Char('.')) return false;
  return !(name.size() == 1 || (name.size() == 2 && name[1] == Char('.')));
}

// GetFileAttributesW: the attributes of `path`, following a final symbolic link when asked;
// nullopt with errno set when the path cannot be examined.
std::optional<uint32_t> file_attributes(std::u16string_view path, bool follow_links);

}  // namespace kx::platform
