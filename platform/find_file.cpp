/*
 * Lists the entries of one folder that match a wildcard pattern, in the manner of a Win32 file
 * search. first() splits the path into folder and pattern, opens the folder and hands over to
 * next(), which reads on until an entry matches and fills in its name and attributes. The open
 * folder is the state between calls, and errno tells a false return at the end of the list (0)
 * from an error.
 */
#include "find_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "file_attributes.h"
#include "utf.h"
#include "wide_file_ops.h"

namespace kx::platform {
namespace {

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Units taken by the character at `i`: 2 for a surrogate pair, else 1.
size_t char_units(std::u16string_view s, size_t i) {
  return (is_high_surrogate(s[i]) && i + 1 < s.size() && is_low_surrogate(s[i + 1])) ? 2 : 1;
}

// Only the last star is remembered for a retry. With "a*b" and "axbxb" the star first takes "x",
// finds input left after "b", then grows to "xbx" and matches. Comparison is case-sensitive.
bool match_plain(std::u16string_view pattern, std::u16string_view name) {
  size_t p = 0, n = 0;
  size_t star = std::u16string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == u'?') {
      ++p;
      n += char_units(name, n);
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::u16string_view::npos) {
      // Let the last '*' swallow one more character and try again from there.
      p = star + 1;
      // Steps by whole characters, so a retry never starts inside a surrogate pair.
      resume += char_units(name, resume);
      n = resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

}  // namespace

bool wildcard_match(std::u16string_view pattern, std::u16string_view name) {
  if (match_plain(pattern, name)) return true;
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*") {
    const std::u16string_view stem = pattern.substr(0, pattern.size() - 2);
    // "README.*" thus matches "README". Names with a dot are left out, or "*b.*" would accept
    // "a.b" through its stem "*b".
    if (name.find(u'.') == std::u16string_view::npos) return match_plain(stem, name);
  }
  return false;
}

bool FolderSearch::first(std::u16string_view search_path, FindData &out) {
  close();
  const size_t sep = search_path.rfind(u'/');
  if (sep == std::u16string_view::npos) {
    folder_ = u".";
    pattern_ = search_path;
  } else {
    folder_ = sep == 0 ? std::u16string(u"/") : std::u16string(search_path.substr(0, sep));
    pattern_ = search_path.substr(sep + 1);
  }
  if (pattern_.empty()) {
    errno = ENOENT;
    return false;
  }
  match_all_ = pattern_ == u"*" || pattern_ == u"*.*";
  dir_ = ::opendir(native_path(folder_).c_str());
  if (dir_ == nullptr) return false;
  if (next(out)) return true;
  // Saved because closedir may change errno; 0 here means that nothing matched.
  const int err = errno;
  close();
  errno = err;
  return false;
}

bool FolderSearch::next(FindData &out) {
  if (dir_ == nullptr) {
    errno = EBADF;
    return false;
  }
  for (;;) {
    // readdir returns null both at the end and on failure, and an earlier pass may have left errno
    // set.
    errno = 0;
    const dirent *ent = ::readdir(dir_);
    if (ent == nullptr) return false;  // errno tells the end (0) from a read error
    const size_t len = utf8_to_utf16_into(ent->d_name, out.name, kMaxNameUnits);
    out.name[len] = 0;
    out.name_length = static_cast<uint32_t>(len);
    const std::u16string_view name(out.name, len);
    // The "." and ".." entries get no special treatment: they are reported when the pattern
    // matches them.
    if (!match_all_ && !wildcard_match(pattern_, name)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir_), ent->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // removed since the folder was read
      // Not examinable (a folder we may list but not enter): the type readdir saw will do.
      st.st_mode = ent->d_type == DT_DIR                                ? S_IFDIR | 0755
                   : ent->d_type == DT_LNK                              ? S_IFLNK | 0777
                   : ent->d_type == DT_REG || ent->d_type == DT_UNKNOWN ? S_IFREG | 0644
                                                                        : S_IFIFO | 0644;
    }
    out.attributes = attributes_from_mode(st.st_mode, is_hidden_name(name));
    errno = 0;
    return true;
  }
}

void FolderSearch::close() {
  if (dir_ != nullptr) ::closedir(dir_);
  dir_ = nullptr;
}

}  // namespace kx::platform
