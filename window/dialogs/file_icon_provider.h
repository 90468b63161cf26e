// Icons and type names for the file and folder dialogs from the name and kind alone. Qt's own
// provider reads a file's first bytes to guess its type, and a read of a special file (a kernel
// log in /proc, a pipe) can block the GUI thread for good.
#pragma once

#include <QFileIconProvider>

namespace kx::orvex::dialogs {

class FileIconProvider : public QFileIconProvider {
 public:
  QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
  QIcon icon(const QFileInfo &info) const override;
  QString type(const QFileInfo &info) const override;
};

}  // namespace kx::orvex::dialogs

namespace kx::orvex::dialogs {
// The one instance the dialogs share; it lives as long as the process.
FileIconProvider *file_icons();
}  // namespace kx::orvex::dialogs
