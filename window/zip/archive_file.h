// Opening, naming and committing archives for update through libzip.
#pragma once

#include <zip.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "archive_lock.h"
#include "kx_platform.h"

namespace kx::zip {

// A wide path as a file-system path (UTF-8); nullopt for a null or ill-formed one.
std::optional<std::string> native_path(const wchar16_t *path);

// Opens an archive for update under an exclusive lock, starting an empty one when the file
// does not exist; null when it is in use (errno EBUSY) or is not a zip archive (EINVAL).
// Rewrites of this archive that died before their rename left their temporary file beside
// it; holding the lock proves their writers gone, and those files are removed.
zip_t *open_for_update(const std::string &path, ArchiveLock &lock);

// Writes the changes and closes the archive; the file is replaced in one rename. An archive
// left without entries is written as a valid empty archive. The archive is released either
// way. Returns 0, or the errno value of what kept the file from being written (it is then
// unchanged): ENOSPC for a full disk, EIO where the cause is not known.
int commit(zip_t *za, const std::string &path, bool no_entries_left);

// The entry's name as UTF-16: names flagged as UTF-8 are read as UTF-8, others in the system
// code page (CP437 where they are not valid there).
bool entry_name(zip_t *za, zip_uint64_t index, std::u16string &out);

// The index of the first entry whose name equals name exactly, or -1.
int64_t find_entry(zip_t *za, std::u16string_view name);

// The last component of an entry path; empty for a folder entry.
std::u16string_view last_component(std::u16string_view fullname);

// Counts the entries that are not deleted.
int64_t live_entries(zip_t *za);

}  // namespace kx::zip
