/*
 * Reworks paths as text, with resolve_parts as the core: it cuts a path into components, which
 * path_canonicalize joins again and path_relative_to compares. path_append joins two pieces and
 * canonicalises the result, and path_full gives it the working directory, the one piece of outside
 * state read here. Functions that take a non-const reference edit the caller's string in place.
 */
#include "path_ops.h"

#include <cerrno>
#include <vector>

#include "wide_file_ops.h"

namespace kx::platform {
namespace {

using Parts = std::vector<std::u16string_view>;

// Splits into components, dropping empty ones and ".", resolving "..".
Parts resolve_parts(std::u16string_view path, bool absolute) {
  // The parts are views into the text behind `path`, so that text must stay alive and unchanged
  // while they are used.
  Parts parts;
  size_t pos = 0;
  while (pos < path.size()) {
    size_t end = path.find(kPathSeparator, pos);
    if (end == std::u16string_view::npos) end = path.size();
    const std::u16string_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      // A kept ".." is not cancelled by the next one: "../.." stays two parts, while "a/b/.."
      // leaves only "a".
      if (!parts.empty() && parts.back() != u"..") {
        parts.pop_back();
      } else if (!absolute) {
        parts.push_back(part);  // nothing to climb out of: keep it
      }                         // at the root ".." stays at the root
      continue;
    }
    parts.push_back(part);
  }
  return parts;
}

std::u16string join_parts(const Parts &parts, size_t first, bool absolute) {
  std::u16string out;
  if (absolute) out.push_back(kPathSeparator);
  for (size_t i = first; i < parts.size(); ++i) {
    if (i > first) out.push_back(kPathSeparator);
    out.append(parts[i]);
  }
  return out;
}

}  // namespace

void path_remove_blanks(std::u16string &path) {
  const size_t first = path.find_first_not_of(u' ');
  if (first == std::u16string::npos) {
    path.clear();
    return;
  }
  const size_t last = path.find_last_not_of(u' ');
  path = path.substr(first, last - first + 1);
}

void path_strip_path(std::u16string &path) {
  // The separator search starts at the last character that is not '/': in "/a/b/" that is index 3,
  // the separator before it is index 2, and three characters are erased.
  const size_t end = path.find_last_not_of(kPathSeparator);
  if (end == std::u16string::npos) return;  // empty or the root
  const size_t sep = path.rfind(kPathSeparator, end);
  if (sep != std::u16string::npos) path.erase(0, sep + 1);
}

void path_remove_separator(std::u16string &path) {
  if (!path.empty() && path.back() == kPathSeparator && !path_is_root(path)) path.pop_back();
}

std::u16string path_canonicalize(std::u16string_view path) {
  if (path.empty()) return {};
  const bool absolute = path.front() == kPathSeparator;
  const Parts parts = resolve_parts(path, absolute);
  std::u16string out = join_parts(parts, 0, absolute);
  if (out.empty()) return u".";
  // A bare root has no parts and already ends in '/'; without that test "/" would come back as
  // "//".
  if (path.back() == kPathSeparator && !parts.empty()) out.push_back(kPathSeparator);
  return out;
}

bool path_is_root(std::u16string_view path) {
  return !path.empty() && path.find_first_not_of(kPathSeparator) == std::u16string_view::npos;
}

bool path_remove_file_spec(std::u16string &path) {
  if (path.empty() || path_is_root(path)) return false;
  const size_t sep = path.rfind(kPathSeparator);
  if (sep == std::u16string::npos) {
    path.clear();
    return true;
  }
  // A separator at index 0 is the root itself and has to stay, otherwise "/a" would turn into an
  // empty, relative path.
  path.resize(sep == 0 ? 1 : sep);
  while (path.size() > 1 && path.back() == kPathSeparator) path.pop_back();
  return true;
}

std::optional<std::u16string> path_relative_to(std::u16string_view from, bool from_is_folder,
                                               std::u16string_view to) {
  const bool absolute = !path_is_relative(from);
  if (absolute != !path_is_relative(to)) return std::nullopt;
  std::u16string from_text(from);
  if (!from_is_folder) {
    // The trailing '/' goes first, because path_remove_file_spec would otherwise remove only that
    // and leave the file name standing as a folder.
    path_remove_separator(from_text);
    path_remove_file_spec(from_text);
  }
  Parts base = resolve_parts(from_text, absolute);
  Parts target = resolve_parts(to, absolute);
  size_t common = 0;
  while (common < base.size() && common < target.size() && base[common] == target[common]) {
    ++common;
  }
  std::u16string out;
  // One ".." for each base folder beyond the shared start: from "/a/b" to "/a/c/d" one part is
  // shared, so this gives ".." and the rest makes it "../c/d".
  for (size_t i = common; i < base.size(); ++i) {
    if (base[i] == u"..") return std::nullopt;  // the name of the folder left behind is unknown
    out.append(out.empty() ? u".." : u"/..");
  }
  const std::u16string rest = join_parts(target, common, false);
  if (out.empty()) {
    out = rest.empty() ? u"." : u"./" + rest;
  } else if (!rest.empty()) {
    out.push_back(kPathSeparator);
    out.append(rest);
  }
  return out;
}

bool path_is_relative(std::u16string_view path) {
  return path.empty() || path.front() != kPathSeparator;
}

std::u16string path_append(std::u16string_view path, std::u16string_view more) {
  const size_t skip = more.find_first_not_of(kPathSeparator);
  more = skip == std::u16string_view::npos ? std::u16string_view() : more.substr(skip);
  std::u16string joined(path);
  if (!joined.empty() && !more.empty() && joined.back() != kPathSeparator) {
    joined.push_back(kPathSeparator);
  }
  joined.append(more);
  return path_canonicalize(joined);
}

std::optional<std::u16string> path_full(std::u16string_view path) {
  if (path.empty()) {
    errno = ENOENT;
    return std::nullopt;
  }
  if (!path_is_relative(path)) return path_canonicalize(path);
  std::optional<std::u16string> cwd = current_directory();
  if (!cwd) return std::nullopt;
  return path_append(*cwd, path);
}

}  // namespace kx::platform
