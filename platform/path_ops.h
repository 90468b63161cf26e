// Path arithmetic on POSIX paths in UTF-16: separator '/', the one root "/", no drives.
// Every operation is purely lexical unless it says otherwise; none has a length limit, so the
// callers decide what is too long for them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kx::platform {

inline constexpr char16_t kPathSeparator = u'/';

// Strips leading and trailing spaces (U+0020 only; tabs and other blanks stay).
void path_remove_blanks(std::u16string &path);

// Keeps only the last component; a trailing '/' stays with it ("/a/b/" -> "b/"); "/" stays "/".
void path_strip_path(std::u16string &path);

// Removes one trailing '/', unless the path is the root.
void path_remove_separator(std::u16string &path);

// Resolves "." and ".." and collapses repeated '/'; ".." at the root stays at the root, leading
// ".." of a relative path are kept, a relative path that reduces to nothing becomes ".", and a
// trailing '/' of the input is kept. "" stays "".
std::u16string path_canonicalize(std::u16string_view path);

// True for "/" (or any run of '/' alone): the one root.
bool path_is_root(std::u16string_view path);

// Removes the last component and its separator ("/a/b" -> "/a", "/a" -> "/", "a" -> "",
// "a/b/" -> "a/b"); false when nothing was removed (the root or an empty path).
bool path_remove_file_spec(std::u16string &path);

// The path that leads from folder `from` to `to`, both canonicalised first: "./x" below it,
// "../x" beside it, "." for the folder itself. When `from_is_folder` is false its last component
// (a file name) is dropped first. Fails when no common root exists: one path absolute and the
// other relative, or `from` climbs out of the relative start with "..".
std::optional<std::u16string> path_relative_to(std::u16string_view from, bool from_is_folder,
                                               std::u16string_view to);

// True when the path does not start at the root (an empty path is relative).
bool path_is_relative(std::u16string_view path);

// Joins `more` below `path` (leading '/' of `more` are dropped, so it never escapes `path`) and
// canonicalises the result.
std::u16string path_append(std::u16string_view path, std::u16string_view more);

// The absolute, canonical form of `path`: a relative path is joined to the current directory
// at this moment. Fails on an empty path or when the current directory is unknown (errno set).
std::optional<std::u16string> path_full(std::u16string_view path);

}  // namespace kx::platform
