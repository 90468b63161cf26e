// Path work of the file and folder dialogs that needs no window: the nearest existing folder of
// a path, the browser's initial selection, the user's documents folder.
#pragma once

#include <string>
#include <string_view>

namespace kx::orvex::dialogs {

// The nearest existing folder of `path`: blanks and one trailing '/' removed, canonicalised
// (unless it starts with '.'), then cut back one component at a time until it names an existing
// directory. Empty when nothing of it exists.
std::u16string nearest_folder(std::u16string_view path);

// The same on a caller's zero-terminated buffer, in place when both are the same buffer. Never
// writes more units than `path` holds (terminator included).
void str_wfolder(char16_t *folder, const char16_t *path);

// The folder browser's initial selection for `folder`: like nearest_folder, except that with
// `keep_file` an existing file stays the selection. Empty when nothing of it exists.
std::u16string browse_start(std::u16string_view folder, bool keep_file);

// The documents folder named in the text of an XDG user-dirs file (lines such as
// XDG_DOCUMENTS_DIR="$HOME/Documents"), or home + "/Documents" when the text names none.
std::string documents_folder_from(std::string_view user_dirs, std::string_view home);

// The path of special folder `csidl` (5, the documents folder; anything else, the home folder),
// made when `create` is set and it is missing. When it does not exist (and could not be made),
// its nearest existing folder; empty only when not even that exists.
std::u16string special_folder(int csidl, bool create);

// Makes `path` and every missing folder above it, as mkdir -p does: 0 when it is a folder
// afterwards, else the errno of the step that failed (ENOTDIR when a file is in the way).
int make_folder_path(std::u16string_view path);

// Copies text into a buffer of cap units with its terminator; false (buffer untouched) when it
// does not fit.
bool copy_fitting(char16_t *buffer, size_t cap, std::u16string_view text);

}  // namespace kx::orvex::dialogs
