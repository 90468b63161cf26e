// OrvexGetFile (table 2, slot 6): the open or save dialog on the GUI thread, the caller waiting.
#include <QDialog>
#include <algorithm>
#include <memory>

#include "dialog_service.h"
#include "file_dialog_window.h"
#include "file_filters.h"
#include "folder_paths.h"
#include "gui_thread.h"
#include "utf.h"
#include "wide_file_ops.h"
#include "window_focus.h"

namespace {

using namespace kx::orvex;
using namespace kx::orvex::dialogs;

constexpr int32_t kSave = 0x01;
constexpr int32_t kIgnoreGiven = 0x02;
constexpr int32_t kHideReadOnly = 0x04;
constexpr int32_t kKeepDirectory = 0x08;
constexpr int32_t kReplacePrompt = 0x10;
constexpr int32_t kDefaultExtension = 0x20;

// The folder buffer holds at least this many units (and at least sz_file).
constexpr size_t kFolderUnits = 260;

QString qt_text(const char16_t *s, size_t limit = SIZE_MAX) {
  if (s == nullptr) return {};
  size_t n = 0;
  while (n < limit && s[n] != 0) ++n;
  return QString::fromUtf16(s, static_cast<qsizetype>(n));
}

struct Outcome {
  bool accepted = false;
  std::u16string path;
};

}  // namespace

extern "C" int32_t KX_STDCALL OrvexGetFile(const wchar16_t *title, wchar16_t *folder,
                                           uint32_t sz_file, wchar16_t *file,
                                           const wchar16_t *filter, int32_t csidl, int32_t opt) {
  if (file == nullptr || sz_file == 0) return 0;
  FileRequest r;
  if (folder != nullptr) {
    if (opt & kIgnoreGiven) folder[0] = 0;
    str_wfolder(folder, folder);
    if (folder[0] == 0)
      copy_fitting(folder, std::max<size_t>(kFolderUnits, sz_file), special_folder(csidl, false));
    r.directory = qt_text(folder);
  }
  if (opt & kIgnoreGiven) file[0] = 0;
  r.title = qt_text(title);
  r.save = (opt & kSave) != 0;
  r.read_only_box = !(opt & kHideReadOnly);
  r.replace_prompt = (opt & kReplacePrompt) != 0;
  r.name = qt_text(file, sz_file);
  r.filters = name_filters(filter);
  if (opt & kDefaultExtension) r.suffix = default_suffix(filter);

  auto outcome = std::make_shared<Outcome>();
  const bool ran = gui::run_dialog([&r, outcome](gui::finish_fn finish) {
    auto *d = new FileDialogWindow(r);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, [d, outcome, finish](int code) {
      if (code == QDialog::Accepted && !d->selectedFiles().isEmpty()) {
        outcome->accepted = true;
        outcome->path = d->selectedFiles().front().toStdU16String();
      }
      finish();
    });
    gui::show_focused(d);
  });
  if (!ran || !outcome->accepted) return 0;
  // A path that does not fit the caller's buffer is no choice at all: nothing is cut.
  if (!copy_fitting(file, sz_file, outcome->path)) return 0;
  const std::u16string where = nearest_folder(outcome->path);
  if (folder != nullptr) copy_fitting(folder, std::max<size_t>(kFolderUnits, sz_file), where);
  if (!(opt & kKeepDirectory) && !where.empty()) kx::platform::change_directory(where);
  return 1;
}
