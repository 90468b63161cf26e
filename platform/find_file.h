// The directory search of FindFirstFileW/FindNextFileW/FindClose on opendir/readdir.
#pragma once

#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx::platform {

// A name of NAME_MAX (255) bytes never decodes to more UTF-16 units than it has bytes.
inline constexpr size_t kMaxNameUnits = 255;

// One entry found: its attributes (file_attributes.h) and its bare name.
struct FindData {
  uint32_t attributes = 0;
  uint32_t name_length = 0;
  char16_t name[kMaxNameUnits + 1] = {};
};

// True when `name` matches `pattern`: '*' any run of characters, '?' exactly one, everything
// else itself (case-sensitive). A final ".*" also matches a name with no extension there, so
// "*.*" matches every name and "a.*" matches "a".
bool wildcard_match(std::u16string_view pattern, std::u16string_view name);

// One running search. Entries come in directory order, "." and ".." included; attributes are
// those of the entry itself (a symbolic link is not followed).
class FolderSearch {
 public:
  FolderSearch() = default;
  FolderSearch(const FolderSearch &) = delete;
  FolderSearch &operator=(const FolderSearch &) = delete;
  ~FolderSearch() { close(); }

  // Starts a search on "folder/pattern": the last component is the pattern (wildcards allowed),
  // the rest names the folder ("." when there is no '/'). Delivers the first match. False when
  // the folder cannot be read (errno set) or nothing matches (errno 0, search closed).
  bool first(std::u16string_view search_path, FindData &out);
  // The next match; false at the end (errno 0) or on a read error (errno set).
  bool next(FindData &out);
  void close();

  bool is_open() const { return dir_ != nullptr; }
  // The folder being searched, as given (not resolved), without a trailing '/'.
  const std::u16string &folder() const { return folder_; }

 private:
  DIR *dir_ = nullptr;
  std::u16string folder_;
  std::u16string pattern_;
  bool match_all_ = false;  // the pattern "*": no need to look at names
};

}  // namespace kx::platform
