// OrvexGetFolder (table 2, slot 7): the folder browser on the GUI thread, the caller waiting.
#include <QDir>
#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include "dialog_service.h"
#include "folder_browser_window.h"
#include "folder_paths.h"
#include "gui_thread.h"
#include "utf.h"
#include "wide_file_ops.h"
#include "window_focus.h"

namespace {

using namespace kx::orvex;
using namespace kx::orvex::dialogs;

constexpr int32_t kCreateSpecial = 0x01;
constexpr int32_t kIgnoreGiven = 0x02;
constexpr int32_t kIncludeFiles = 0x04;
constexpr int32_t kNewStyle = 0x08;

// The folder buffer holds at least this many units, and at least what it held on entry.
constexpr size_t kFolderUnits = 260;

// A start given as a path relative to the working directory.
bool is_relative(const char16_t *folder) {
  std::u16string_view f(folder);
  while (!f.empty() && (f.front() == u' ' || f.front() == u'\t')) f.remove_prefix(1);
  return !f.empty() && f.front() != u'/';
}

struct Outcome {
  bool accepted = false;
  std::u16string path;
};

}  // namespace

extern "C" int32_t KX_STDCALL OrvexGetFolder(const wchar16_t *title, wchar16_t *folder,
                                             int32_t csidl, int32_t opt) {
  if (folder == nullptr) return 0;
  const size_t cap = std::max(kFolderUnits, kx::platform::u16len(folder) + 1);
  const bool create = (opt & kCreateSpecial) != 0;
  if (opt & kIgnoreGiven) folder[0] = 0;
  if (folder[0] == 0) copy_fitting(folder, cap, special_folder(csidl, create));

  std::u16string work = browse_start(folder, (opt & kIncludeFiles) != 0);
  // Nothing of a relative start exists: the working directory is its nearest existing parent.
  if (work.empty() && is_relative(folder)) {
    if (auto here = kx::platform::current_directory()) work = std::move(*here);
  }
  if (work.empty()) work = special_folder(csidl, create);
  copy_fitting(folder, cap, work);

  BrowseRequest r;
  r.title = title != nullptr ? QString::fromUtf16(title) : QString();
  r.start = QDir::current().absoluteFilePath(QString::fromStdU16String(work));
  r.include_files = (opt & kIncludeFiles) != 0;
  r.new_style = (opt & kNewStyle) != 0;

  auto outcome = std::make_shared<Outcome>();
  const bool ran = gui::run_dialog([&r, outcome](gui::finish_fn finish) {
    auto *d = new FolderBrowserWindow(r);
    d->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(d, &QDialog::finished, [d, outcome, finish](int code) {
      if (code == QDialog::Accepted && !d->chosen().isEmpty()) {
        outcome->accepted = true;
        outcome->path = d->chosen().toStdU16String();
      }
      finish();
    });
    gui::show_focused(d);
  });
  if (!ran || !outcome->accepted) return 0;
  return copy_fitting(folder, cap, outcome->path) ? 1 : 0;
}
