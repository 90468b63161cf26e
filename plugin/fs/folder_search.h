// The folder search record behind a folder_open handle. Scripts hold it as an opaque pointer_t,
// so it stays inside the plug-in.
#pragma once

#include <cstdint>

#include "find_file.h"
#include "fs_functions.h"

namespace kx::fs {

// Room for an entry path: the longest folder path a handle accepts, a separator and the
// longest name the system returns, plus the terminator. No entry is ever cut short.
inline constexpr size_t kEntryPathChars = kLongPathChars + 1 + platform::kMaxNameUnits;

struct FolderSearchRecord {
  platform::FindData find_data;  // the entry found last
  platform::FolderSearch
      search;         // the running search; closed before the first read and after the end
  int32_t state = 0;  // 0 not started, n > 0 entries found so far, -1 ended
  char16_t folder_path[kLongPathChars] = {};  // full path of the folder
  int32_t folder_length = 0;
  char16_t search_path[kLongPathChars] = {};  // the folder path with the pattern appended
  struct {
    uint32_t attributes = 0;
    int32_t length = 0;
    char16_t path[kEntryPathChars] = {};  // the folder searched with the entry name appended
    uint8_t not_below = 0;                // "." and "..": not below the folder
  } current;
  int32_t prefix_length = 0;  // of the folder searched, with its separator, in current.path
};

}  // namespace kx::fs
