#include <cerrno>

#include "fs_functions.h"
#include "plugin_state.h"

namespace kx {
namespace {

// The listing functions leave their error in the C errno; scripts read it through the host.
void *folder_open_script(const velloc_string *folder, const velloc_string *pattern) {
  void *h = fs::folder_open(folder, pattern);
  if (h == nullptr) report_errno(errno);
  return h;
}
uint32_t folder_read_script(void *handle, velloc_string *out) {
  const uint32_t attributes = fs::folder_read(handle, out);
  if (attributes == 0) report_errno(errno);
  return attributes;
}
void folder_close_script(void *handle) {
  fs::folder_close(handle);
  report_errno(errno);
}

KX_DOC_FAMILY("fs", "Files, folders and paths")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("int _getcwd(string &out)", fs::fs_getcwd,
                 "Sets the output to the current working directory; returns 0.",
                 "the error number (ERANGE for a path of 1023 characters or more), also handed to "
                 "the script; empty output"),
    KX_ENTRY_DOC("int _chdir(const string &in)", fs::fs_chdir,
                 "Changes the current working directory; returns 0.",
                 "-1; errno ENOENT, ENOTDIR or EACCES"),
    KX_ENTRY_DOC("int _mkdir(const string &in)", fs::fs_mkdir,
                 "Creates a directory whose parent exists; returns 0.",
                 "-1; errno EEXIST, ENOENT or EACCES"),
    KX_ENTRY_DOC("int _rmdir(const string &in)", fs::fs_rmdir,
                 "Removes an empty directory; returns 0.",
                 "-1; errno ENOTEMPTY, ENOENT, ENOTDIR (a file, or a file on the way) or EACCES"),
    KX_ENTRY_DOC(
        "int _stat(const string &in,uint16 &out,uint64 &out,time_t &out,time_t &out,time_t &out)",
        fs::fs_stat,
        "Reads a file's status: mode bits (0x4000 directory, 0x8000 regular file), size in bytes, "
        "and access, modification and change times in seconds since 1970; returns 0.",
        "-1 with every output 0; errno ENOENT, ENOTDIR (a file on the way, as in file.txt/x) or "
        "EACCES"),
    KX_ENTRY_DOC(
        "void _searchenv(const string &in,const string &in,string &out)", fs::fs_searchenv,
        "Looks for a name (first argument) in the current directory, then in the folders listed in "
        "an environment variable (second argument, e.g. PATH); the output is the first existing "
        "entry of that name, a folder as well as a file.",
        "empty output when not found; errno ENAMETOOLONG when the path is 1024 characters or "
        "longer"),
    KX_ENTRY_DOC("void _getmodulefilename(string &out)", fs::fs_getmodulefilename,
                 "Sets the output to the full path of the running host program.", "empty output"),
    KX_ENTRY_DOC(
        "pointer_t folder_open(const string &in,const string &in)", folder_open_script,
        "Starts listing the entries of a folder (first argument) whose names match a pattern such "
        "as *.txt (second argument); a relative folder is resolved now. In the pattern * matches "
        "any run of characters and ? any one; there are no character classes, case counts, and "
        "an empty pattern matches every name.",
        "null; errno ENOTDIR (empty or blank folder, or a file), ENOENT (missing) or ENOMEM"),
    KX_ENTRY_DOC("uint folder_read(pointer_t,string &out)", folder_read_script,
                 "Sets the output to the full path of the next entry (never . or ..) and returns "
                 "its attribute bits: 0x10 folder, 0x01 read-only, 0x02 hidden (a name starting "
                 "with .), 0x400 symbolic link (not followed: a link to a folder has no 0x10), "
                 "0x40 other special file, 0x80 a plain file with none of the others.",
                 "0 with an empty output at the end; errno EFAULT for a null handle"),
    KX_ENTRY_DOC("void folder_close(pointer_t)", folder_close_script,
                 "Ends a listing and releases its handle.",
                 "a null handle does nothing; errno EFAULT"),
    KX_ENTRY_DOC("void strfile(string &out,const string &in)", fs::strfile,
                 "Sets the output to the file part (last component) of a path; empty for an "
                 "existing folder. A trailing / stays: /no/such/dir/ gives dir/.",
                 "empty output"),
    KX_ENTRY_DOC("void strfolder(string &out,const string &in)", fs::strfolder,
                 "Sets the output to the nearest existing folder of a path: the path itself when "
                 "it is a folder, else its closest existing ancestor among the path's own "
                 "components.",
                 "empty output when no ancestor exists; a relative path gets no working "
                 "directory added, so nothere.txt gives empty"),
    KX_ENTRY_DOC(
        "void path_relative(string &out,const string &in,const string &in)", fs::path_relative,
        "Sets the output to a path (second argument) relative to a base folder (third argument).",
        "empty output when either is empty; the canonical path when no relative form exists"),
    KX_ENTRY_DOC("void path_absolute(string &out,const string &in,const string &in)",
                 fs::path_absolute,
                 "Sets the output to a relative path (second argument) joined to a base folder "
                 "(third argument) and made canonical; an absolute path is returned unchanged. "
                 "The working directory is not used: with a relative base the result stays "
                 "relative (tree with base . gives tree, where Python's os.path.abspath would "
                 "give an absolute path).",
                 "empty output when either is empty"),
    KX_ENTRY_DOC("void path_append(string &out,const string &in,const string &in)", fs::path_append,
                 "Sets the output to a base path (second argument) joined with a path (third "
                 "argument), with . and .. resolved. An absolute second part is appended too: /a "
                 "with /b gives /a/b, where Python's os.path.join would give /b.",
                 "empty output when the result has 1024 characters or more"),
};

}  // namespace

// Registered in this order.
std::span<const kx_entry_t> fs_entries() { return kEntries; }

}  // namespace kx
