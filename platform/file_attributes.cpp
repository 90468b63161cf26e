/*
 * Builds Win32 attribute bits from a POSIX mode and a hidden flag, and looks both up for a path.
 */
#include "file_attributes.h"

#include <sys/stat.h>

#include <string>

#include "path_ops.h"
#include "wide_file_ops.h"

namespace kx::platform {

uint32_t attributes_from_mode(mode_t mode, bool hidden_name) {
  uint32_t attr = 0;
  if (S_ISDIR(mode)) {
    attr |= kAttrDirectory;
  } else if (S_ISLNK(mode)) {
    attr |= kAttrSymlink;
  } else if (!S_ISREG(mode)) {
    attr |= kAttrDevice;
  }
  // A link's own permission bits mean nothing; it is never read-only itself.
  if (!S_ISLNK(mode) && (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) attr |= kAttrReadOnly;
  if (hidden_name) attr |= kAttrHidden;
  // The normal bit only stands alone: a plain file with mode 0644 gives 0x80, with 0444 just 0x01.
  return attr == 0 ? kAttrNormal : attr;
}

std::optional<uint32_t> file_attributes(std::u16string_view path, bool follow_links) {
  const std::string native = native_path(path);
  struct stat st {};
  const int rc = follow_links ? ::stat(native.c_str(), &st) : ::lstat(native.c_str(), &st);
  if (rc != 0) return std::nullopt;
  // The hidden bit follows the name in the given path, even when stat followed a link to a target
  // named otherwise. The helpers edit in place, hence the copy.
  std::u16string name(path);
  path_remove_separator(name);
  path_strip_path(name);
  return attributes_from_mode(st.st_mode, is_hidden_name(std::u16string_view(name)));
}

}  // namespace kx::platform
