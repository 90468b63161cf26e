// folder_open, folder_read and folder_close.
#include "folder_search.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "file_attributes.h"
#include "path_ops.h"
#include "plugin_state.h"

namespace kx::fs {
namespace {

// Copies a text with its terminator into a buffer of `room` characters; false when it does
// not fit.
bool copy_text(char16_t *dst, size_t room, std::u16string_view src) {
  if (src.size() >= room) return false;
  std::memcpy(dst, src.data(), src.size() * sizeof(char16_t));
  dst[src.size()] = 0;
  return true;
}

bool is_dot_or_dotdot(const platform::FindData &d) {
  return d.name[0] == u'.' && (d.name_length == 1 || (d.name_length == 2 && d.name[1] == u'.'));
}

// Builds the current entry from the find data; the folder prefix is already in place.
void fill_entry(FolderSearchRecord &r) {
  std::memcpy(r.current.path + r.prefix_length, r.find_data.name,
              (r.find_data.name_length + 1) * sizeof(char16_t));
  r.current.attributes = r.find_data.attributes;
  r.current.length = r.prefix_length + static_cast<int32_t>(r.find_data.name_length);
  r.current.not_below = is_dot_or_dotdot(r.find_data) ? 1 : 0;
}

// Starts the search; false when there is nothing to read (the state is then -1).
bool start(FolderSearchRecord &r) {
  if (!r.search.first(r.search_path, r.find_data)) return false;
  // Entries are named below the folder actually searched (the pattern may hold folders too).
  std::u16string prefix = r.search.folder();
  if (prefix.back() != platform::kPathSeparator) prefix.push_back(platform::kPathSeparator);
  // The searched folder never exceeds the search path, which fits kLongPathChars.
  copy_text(r.current.path, kLongPathChars + 1, prefix);
  r.prefix_length = static_cast<int32_t>(prefix.size());
  return true;
}

std::u16string_view text_of(const HostWide &w) { return std::u16string_view(w.get()); }

}  // namespace

void *folder_open(const velloc_string *folder, const velloc_string *pattern) {
  const HostWide wide_folder = host_wide(folder);
  if (!wide_folder) return nullptr;
  const HostWide wide_pattern = host_wide(pattern);
  if (!wide_pattern) return nullptr;
  errno = 0;
  std::u16string folder_text(text_of(wide_folder));
  if (folder_text.empty()) {
    errno = ENOTDIR;
    return nullptr;
  }
  platform::path_remove_blanks(folder_text);
  if (folder_text.empty()) {
    errno = ENOTDIR;
    return nullptr;
  }
  std::optional<std::u16string> full = platform::path_full(folder_text);
  if (!full) {
    errno = ENOENT;
    return nullptr;
  }
  platform::path_remove_separator(*full);
  // The folder must be a directory, reached through symbolic links if need be.
  const std::optional<uint32_t> attr = platform::file_attributes(*full, true);
  if (!attr) {
    errno = errno == ENAMETOOLONG ? ENAMETOOLONG : ENOENT;
    return nullptr;
  }
  if (!(*attr & platform::kAttrDirectory)) {
    errno = ENOTDIR;
    return nullptr;
  }
  // An empty pattern lists everything rather than nothing.
  const std::u16string_view pattern_text =
      text_of(wide_pattern).empty() ? std::u16string_view(u"*") : text_of(wide_pattern);
  const std::u16string search = platform::path_append(*full, pattern_text);
  if (full->size() >= kLongPathChars || search.size() >= kLongPathChars) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  auto *record = new (std::nothrow) FolderSearchRecord;
  if (record == nullptr) {
    errno = ENOMEM;
    return nullptr;
  }
  copy_text(record->folder_path, kLongPathChars, *full);
  record->folder_length = static_cast<int32_t>(full->size());
  copy_text(record->search_path, kLongPathChars, search);
  return record;
}

uint32_t folder_read(void *handle, velloc_string *out) {
  errno = 0;
  auto *r = static_cast<FolderSearchRecord *>(handle);
  if (r == nullptr) {
    errno = EFAULT;
    Velloc_wc2str(out, nullptr);
    return 0;
  }
  for (;;) {
    bool found = false;
    if (r->state == 0) {
      found = start(*r);
    } else if (r->state > 0) {
      found = r->search.next(r->find_data);
    }
    if (!found) {
      // The end, or a folder that cannot be read: errno tells which (0 at a normal end).
      const int err = r->state < 0 ? 0 : errno;
      r->search.close();
      r->state = -1;
      errno = err;
      Velloc_wc2str(out, nullptr);
      return 0;
    }
    if (r->state < INT32_MAX) ++r->state;
    fill_entry(*r);
    if (r->current.not_below) continue;
    Velloc_wc2str(out, r->current.path);
    return r->current.attributes;
  }
}

void folder_close(void *handle) {
  errno = 0;
  if (handle == nullptr) {
    errno = EFAULT;
    return;
  }
  delete static_cast<FolderSearchRecord *>(handle);  // closes a running search
}

}  // namespace kx::fs
