// select_file and select_folder: script strings into 512-unit buffers for the file and folder
// dialogs, the choice back into the script's strings.
#include <cstring>

#include "dialog_filter_list.h"
#include "dialog_functions.h"
#include "plugin_state.h"

namespace kx::bridge {
namespace {

constexpr size_t kUnits = 512;
constexpr int32_t kSpecialDocuments = 5;
constexpr int32_t kFileOptions = 0x0D;    // save, hide read-only, keep the current directory
constexpr int32_t kFolderOptions = 0x0E;  // ignore the folder given, list files, new style

size_t length_of(const wchar16_t *s) {
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

HostWide buffer() { return HostWide(static_cast<wchar16_t *>(Velloc_malloc(kUnits * 2))); }

// Copies an initial text into a dialog buffer; false when it does not fit (it is never cut).
bool fill(wchar16_t *buf, const wchar16_t *text) {
  const size_t n = length_of(text);
  if (n >= kUnits) return false;
  std::memcpy(buf, text, (n + 1) * sizeof(wchar16_t));
  return true;
}

}  // namespace

int32_t select_file(const velloc_string *title, velloc_string *out_folder,
                    const velloc_string *folder, velloc_string *out_file, const velloc_string *file,
                    const velloc_string *filter, int32_t opt) {
  HostWide caption = host_wide(title);
  HostWide start = host_wide(folder);
  HostWide name = host_wide(file);
  HostWide list = host_wide(filter);
  HostWide folder_buf = buffer();
  HostWide file_buf = buffer();
  if (!caption || !start || !name || !list || !folder_buf || !file_buf) return 0;
  if (!fill(folder_buf.get(), start.get()) || !fill(file_buf.get(), name.get())) return 0;
  // Room for the list's closing empty string.
  const size_t len = length_of(list.get());
  auto *closed = static_cast<wchar16_t *>(Velloc_realloc(list.get(), (len + 2) * 2));
  if (!closed) return 0;
  list.release();
  list.reset(closed);
  close_filter_list(list.get(), len);

  const int32_t r =
      orvex_dialog()->OrvexGetFile(caption.get(), folder_buf.get(), kUnits, file_buf.get(),
                                   list.get(), kSpecialDocuments, opt & kFileOptions);
  if (r != 0) {
    Velloc_wc2str(out_file, file_buf.get());
    Velloc_wc2str(out_folder, folder_buf.get());
  }
  return r;
}

int32_t select_folder(const velloc_string *title, velloc_string *out_folder,
                      const velloc_string *folder, int32_t opt) {
  HostWide caption = host_wide(title);
  HostWide start = host_wide(folder);
  HostWide folder_buf = buffer();
  if (!caption || !start || !folder_buf) return 0;
  if (!fill(folder_buf.get(), start.get())) return 0;
  const int32_t r = orvex_dialog()->OrvexGetFolder(caption.get(), folder_buf.get(),
                                                   kSpecialDocuments, opt & kFolderOptions);
  if (r != 0) Velloc_wc2str(out_folder, folder_buf.get());
  return r;
}

}  // namespace kx::bridge
