// window.external's dialogs: colour and font pickers here, files and folders through the
// library's dialog table.
#include "page_dialogs.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <stdexcept>
#include <string>

#include "page_call.h"

namespace kx::orvex::html {
namespace {

constexpr int kBuffer = 512;
constexpr int32_t kDocumentsFolder = 5;
constexpr int32_t kSaveDialog = 0x01;
constexpr int32_t kKeepCurrentDirectory = 0x08;
constexpr int32_t kNewFolderStyle = 0x08;

// path into a zero-terminated buffer of kBuffer characters, cut to fit.
void fill(char16_t *buf, const QString &path) {
  const qsizetype n = std::min<qsizetype>(path.size(), kBuffer - 1);
  std::copy_n(reinterpret_cast<const char16_t *>(path.utf16()), n, buf);
  buf[n] = u'\0';
}

QString text_of(const char16_t *buf) { return QString::fromUtf16(buf); }

}  // namespace

QString PageDialogs::color(bool full, bool any, bool solid) {
  (void)full;
  (void)any;
  (void)solid;  // Qt's dialog always offers the full range and solid colours
  services_.run_dialog([this](std::function<void()> finish) {
    auto *d = new QColorDialog(color_);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    QObject::connect(d, &QDialog::finished, [this, d, finish](int result) {
      if (result == QDialog::Accepted) {
        color_ = d->selectedColor();
        color_named_ = false;
      }
      finish();
    });
    d->show();
  });
  return color_text(color_.rgba(), color_named_ ? QStringLiteral("Black") : QString());
}

QString PageDialogs::font(bool fixed_only) {
  services_.run_dialog([this, fixed_only](std::function<void()> finish) {
    auto *d = new QFontDialog;
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowModality(Qt::ApplicationModal);
    d->setOption(QFontDialog::MonospacedFonts, fixed_only);
    // The dialog lists its families when it is built and when a font is set: set the font after
    // the filter, so that the list follows it.
    d->setCurrentFont(font_);
    QObject::connect(d, &QDialog::finished, [this, d, finish](int result) {
      if (result == QDialog::Accepted) font_ = d->selectedFont();
      finish();
    });
    d->show();
  });
  return font_.family();
}

QString PageDialogs::folder(const QString &title, const QString &path, bool new_folder) {
  std::u16string t = title.toStdU16String();
  char16_t buf[kBuffer];
  fill(buf, path);
  const int32_t ok = services_.dialogs->OrvexGetFolder(t.c_str(), buf, kDocumentsFolder,
                                                       new_folder ? kNewFolderStyle : 0);
  return ok == 1 ? text_of(buf) : path;
}

QString PageDialogs::file(bool save, const QString &title, const QString &path,
                          const QString &filter) {
  std::u16string list;
  if (!filter_list(filter, &list)) throw std::invalid_argument("the filter is not valid");
  std::u16string t = title.toStdU16String();
  // A folder opens the dialog in that folder with no name yet; anything else is a folder part
  // and a name.
  const bool is_folder = !path.isEmpty() && QFileInfo(path).isDir();
  const qsizetype slash = is_folder ? path.size() : path.lastIndexOf(u'/');
  char16_t folder[kBuffer];
  char16_t file[kBuffer];
  fill(folder, slash >= 0 ? path.left(slash + 1) : QString());
  fill(file, slash >= 0 ? path.mid(slash + 1) : path);
  const int32_t opt = kKeepCurrentDirectory | (save ? kSaveDialog : 0);
  const int32_t ok = services_.dialogs->OrvexGetFile(t.c_str(), folder, kBuffer, file,
                                                     filter.isEmpty() ? nullptr : list.c_str(),
                                                     kDocumentsFolder, opt);
  return ok == 1 ? text_of(file) : path;
}

}  // namespace kx::orvex::html
