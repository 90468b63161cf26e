#include "file_icon_provider.h"

#include <QFileInfo>

namespace kx::orvex::dialogs {

QIcon FileIconProvider::icon(const QFileInfo &info) const {
  if (info.isRoot()) return icon(QAbstractFileIconProvider::Drive);
  return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString FileIconProvider::type(const QFileInfo &info) const {
  if (info.isDir()) return QStringLiteral("Folder");
  const QString suffix = info.suffix();
  return suffix.isEmpty() ? QStringLiteral("File") : suffix.toUpper() + QStringLiteral(" File");
}

}  // namespace kx::orvex::dialogs

namespace kx::orvex::dialogs {
FileIconProvider *file_icons() {
  static auto *icons = new FileIconProvider;
  return icons;
}
}  // namespace kx::orvex::dialogs
