#include "plugin_state.h"
#include "zip_functions.h"

namespace kx {

KX_DOC_FAMILY("zip", "Zip archives")

// Registered in this order.
std::span<const kx_entry_t> zip_entries() {
  static const kx_entry_t entries[] = {
      KX_ENTRY_DOC("pointer_t zip_open_list(const string &in,int,const string &in)",
                   bridge::zip_open_list,
                   "Opens a listing of an archive's entries; a regular expression (third argument, "
                   "empty for all) selects entries by full path when the second argument is "
                   "non-zero, else by file name, ignoring case.",
                   "null when the archive is missing, not a zip archive or in use by a writer "
                   "(errno EBUSY), or the expression is invalid"),
      KX_ENTRY_DOC("int zip_read_list(pointer_t,string &out)", bridge::zip_read_list,
                   "Sets the output to the full path of the next listed entry and returns 1.",
                   "0 with an empty output after the last entry"),
      KX_ENTRY_DOC("pointer_t zip_open_readline(const string &in,const string &in,int,int)",
                   bridge::zip_open_readline,
                   "Opens an entry (second argument) for reading text lines in a code page (fourth "
                   "argument, 65001 for UTF-8, -1 for the locale's); a non-zero third argument "
                   "lets a byte-order mark choose UTF-8, UTF-16 or UTF-32.",
                   "null when the archive or entry is missing (ENOENT), the archive is in use by a "
                   "writer (EBUSY) or the code page is unknown"),
      KX_ENTRY_DOC(
          "int zip_read_line(pointer_t,string &out)", bridge::zip_read_line,
          "Sets the output to the next line of the entry, without its line end, and returns 1.",
          "0 with an empty output at the end of the entry"),
      KX_ENTRY_DOC(
          "pointer_t zip_open_writeline(const string &in,const string &in,int,int)",
          bridge::zip_open_writeline,
          "Opens a new entry (second argument) for writing text lines in a code page (third "
          "argument) at a compression level (fourth: 0 optimal, 1 fastest, 2 none); the archive is "
          "created when missing and an older entry of that name is replaced; the archive is "
          "written at zip_close. UTF-8 (65001) and UTF-16 entries start with a byte-order mark.",
          "null when the archive cannot be written, is in use (errno EBUSY) or the code page is "
          "unknown"),
      KX_ENTRY_DOC("int zip_write_line(pointer_t,string &in)", bridge::zip_write_line,
                   "Appends a line and a CR LF line end to the entry; returns the number of "
                   "characters of the line. A character the entry's code page has no bytes for "
                   "is written as its default character '?' (a lone surrogate as U+FFFD in the "
                   "Unicode code pages).",
                   "0 when the line is no valid UTF-8 (nothing is written then)"),
      KX_ENTRY_DOC("int zip_delete(const string &in,const string &in)", bridge::zip_delete,
                   "Removes an entry (second argument) from an archive and rewrites it; returns 1.",
                   "0 when the entry is missing (errno 0), the archive is in use (EBUSY) or cannot "
                   "be rewritten (ENOSPC for a full disk, EIO, ...; the reason is printed), the "
                   "archive then unchanged"),
      KX_ENTRY_DOC(
          "void zip_close(pointer_t)", bridge::zip_close,
          "Closes a listing, reading or writing handle; a writing handle completes its archive.",
          "a null handle is ignored; when a writing handle cannot complete its archive (a full "
          "disk: ENOSPC, EIO, ...) errno says so and the reason is printed, the archive then "
          "unchanged"),
  };
  return entries;
}

}  // namespace kx
