// strfile, strfolder, path_relative, path_absolute and path_append.
#include <cerrno>
#include <climits>
#include <string>

#include "fs_functions.h"
#include "path_ops.h"
#include "plugin_state.h"
#include "wide_file_ops.h"

namespace kx::fs {
namespace {

bool is_folder(const std::u16string &path) {
  // The system takes no path of PATH_MAX bytes or more (each unit is a byte at least), and
  // strfolder asks once per component: without this a long path would cost its length squared.
  if (path.size() >= PATH_MAX) return false;
  platform::FileStatus st;
  const int saved = errno;  // these functions report nothing, not even through errno
  const bool folder = platform::file_status(path, st) == 0 && (st.mode & 0xF000) == 0x4000;
  errno = saved;
  return folder;
}

// Hands a result back, or an empty output when it would not fit a buffer of `room`.
void set_result(velloc_string *out, const std::u16string &text, size_t room) {
  Velloc_wc2str(out, text.size() < room ? text.c_str() : nullptr);
}

// Both texts converted and not empty, or nothing.
bool two_texts(const velloc_string *a, const velloc_string *b, std::u16string &ta,
               std::u16string &tb) {
  const HostWide wa = host_wide(a);
  if (!wa) return false;
  const HostWide wb = host_wide(b);
  if (!wb) return false;
  ta = wa.get();
  tb = wb.get();
  return !ta.empty() && !tb.empty();
}

}  // namespace

void strfile(velloc_string *out, const velloc_string *path) {
  const HostWide wide = host_wide(path);
  if (!wide) {
    Velloc_wc2str(out, nullptr);
    return;
  }
  std::u16string text = wide.get();
  platform::path_remove_blanks(text);
  if (!text.empty() && is_folder(text)) text.clear();  // a folder has no file part
  platform::path_strip_path(text);
  Velloc_wc2str(out, text.c_str());
}

void strfolder(velloc_string *out, const velloc_string *path) {
  const HostWide wide = host_wide(path);
  std::u16string text = wide ? wide.get() : u"";
  platform::path_remove_blanks(text);
  platform::path_remove_separator(text);
  platform::path_remove_blanks(text);
  // A path starting with "." stays as written: "./x" must not lose its anchor.
  if (!text.empty() && text.front() != u'.') text = platform::path_canonicalize(text);
  if (text.size() >= kLongPathChars) text.clear();  // refused, not shortened
  while (!text.empty()) {
    if (is_folder(text)) break;
    if (platform::path_is_root(text)) {
      text.clear();
      break;
    }
    if (!platform::path_remove_file_spec(text)) break;
  }
  Velloc_wc2str(out, text.c_str());
}

void path_relative(velloc_string *out, const velloc_string *path, const velloc_string *base) {
  std::u16string p, b;
  if (!two_texts(path, base, p, b) || p.size() >= kLongPathChars || b.size() >= kLongPathChars) {
    Velloc_wc2str(out, nullptr);
    return;
  }
  const std::u16string canonical = platform::path_canonicalize(p);
  // Without a common root the canonical path is the answer.
  const std::optional<std::u16string> rel = platform::path_relative_to(b, true, canonical);
  set_result(out, rel ? *rel : canonical, kLongPathChars);
}

void path_absolute(velloc_string *out, const velloc_string *path, const velloc_string *base) {
  std::u16string p, b;
  if (!two_texts(path, base, p, b) || p.size() >= kLongPathChars || b.size() >= kLongPathChars) {
    Velloc_wc2str(out, nullptr);
    return;
  }
  // An absolute path comes back exactly as given, ".." included.
  set_result(out, platform::path_is_relative(p) ? platform::path_append(b, p) : p, kLongPathChars);
}

void path_append(velloc_string *out, const velloc_string *base, const velloc_string *path) {
  const HostWide wb = host_wide(base);
  const HostWide wp = wb ? host_wide(path) : HostWide();
  if (!wb || !wp) {
    Velloc_wc2str(out, nullptr);
    return;
  }
  const std::u16string_view b(wb.get()), p(wp.get());
  // The joined text must fit the working buffer before it is made canonical.
  if (b.size() + 1 + p.size() >= kAppendChars) {
    Velloc_wc2str(out, nullptr);
    return;
  }
  Velloc_wc2str(out, platform::path_append(b, p).c_str());
}

}  // namespace kx::fs
