// The directory, folder and path script functions. Script strings arrive as velloc_string*,
// pointer_t as void*; failures follow each function's own rule (errno to the host, null, or an
// empty output).
#pragma once

#include <cstddef>
#include <cstdint>

#include "velloc_host.h"

namespace kx::fs {

// Room of the shared path buffer of _getcwd, _searchenv and _getmodulefilename, terminator
// included: longer results are refused, never shortened.
inline constexpr size_t kPathBufferChars = 1024;
// Room of the working buffers for folder paths and of strfolder/path_relative/path_absolute.
inline constexpr size_t kLongPathChars = 32768;
// Room of path_append's working buffer.
inline constexpr size_t kAppendChars = 1024;

// Working directory, directories and file status; errno goes to the host.
int fs_getcwd(velloc_string *out);
int fs_chdir(const velloc_string *path);
int fs_mkdir(const velloc_string *path);
int fs_rmdir(const velloc_string *path);
int fs_stat(const velloc_string *path, uint16_t *mode, uint64_t *size, int64_t *atime,
            int64_t *mtime, int64_t *ctime);
void fs_searchenv(const velloc_string *file, const velloc_string *variable, velloc_string *out);
void fs_getmodulefilename(velloc_string *out);

// Folder listing; errors stay in the C run-time's errno.
void *folder_open(const velloc_string *folder, const velloc_string *pattern);
uint32_t folder_read(void *handle, velloc_string *out);
void folder_close(void *handle);

// Path arithmetic; a failure yields an empty output and nothing else.
void strfile(velloc_string *out, const velloc_string *path);
void strfolder(velloc_string *out, const velloc_string *path);
void path_relative(velloc_string *out, const velloc_string *path, const velloc_string *base);
void path_absolute(velloc_string *out, const velloc_string *path, const velloc_string *base);
void path_append(velloc_string *out, const velloc_string *base, const velloc_string *path);

}  // namespace kx::fs
