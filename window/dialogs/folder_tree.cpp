// The folder browser's tree, which renames only the folder the browser has just made.
#include "folder_tree.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QKeyEvent>

namespace kx::orvex::dialogs {

NewFolderModel::NewFolderModel(QObject *parent) : QFileSystemModel(parent) {
  // Read-only refuses renames, moves and drops everywhere; flags() opens the one exception.
  setReadOnly(true);
  connect(this, &QFileSystemModel::directoryLoaded, this,
          [this](const QString &path) { has_entries_.remove(path); });
}

bool NewFolderModel::hasChildren(const QModelIndex &parent) const {
  if (!parent.isValid() || !isDir(parent)) return QFileSystemModel::hasChildren(parent);
  if (rowCount(parent) > 0) return true;
  const QString path = filePath(parent);
  if (auto known = has_entries_.constFind(path); known != has_entries_.constEnd()) return *known;
  // One entry that the tree would list is enough; nothing is read beyond it.
  const QDir::Filters wanted = filter() & (QDir::AllDirs | QDir::Dirs | QDir::Files | QDir::Hidden |
                                           QDir::System | QDir::NoDotAndDotDot);
  QDirIterator it(path, wanted | QDir::NoDotAndDotDot);
  const bool any = it.hasNext();
  has_entries_.insert(path, any);
  return any;
}

bool NewFolderModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index != QModelIndex(renamable_))
    return QFileSystemModel::setData(index, value, role);
  const QString from = fileName(index);
  const QString to = value.toString().trimmed();
  if (to == from) return true;
  const QString folder = QFileInfo(filePath(index)).path();
  QString why;
  if (to.isEmpty() || to == QLatin1String(".") || to == QLatin1String("..") || to.contains(u'/')) {
    why = QStringLiteral("\"%1\" is not a valid folder name.").arg(to);
  } else if (QFileInfo::exists(QDir(folder).filePath(to))) {
    why =
        QStringLiteral("Cannot rename \"%1\": a file or folder named \"%2\" already exists in %3.")
            .arg(from, to, folder);
  } else if (!QFileSystemModel::setData(index, to, role)) {
    why = QStringLiteral("Cannot rename \"%1\" to \"%2\".").arg(from, to);
  }
  if (why.isEmpty()) return true;
  if (tell_refused_) tell_refused_(why);
  return false;
}

Qt::ItemFlags NewFolderModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags f = QFileSystemModel::flags(index) & ~Qt::ItemIsEditable;
  if (index.isValid() && index.column() == 0 && renamable_.isValid() &&
      index == QModelIndex(renamable_))
    f |= Qt::ItemIsEditable;
  return f;
}

FolderTree::FolderTree(NewFolderModel *model, QWidget *parent) : QTreeView(parent), model_(model) {
  // The owner sets the model, once it has connected what must see the model's signals first.
  // No key, click or double click opens an editor; only the new-folder button does.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void FolderTree::rename_new_folder(const QModelIndex &made) {
  model_->allow_rename(made);
  QTreeView::edit(made);
}

bool FolderTree::editing_name() const {
  return model_->renamable().isValid() && indexWidget(model_->renamable()) != nullptr;
}

void FolderTree::commit_name() {
  if (!model_->renamable().isValid()) return;
  if (QWidget *editor = indexWidget(model_->renamable())) {
    commitData(editor);
    committed_ = editor;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  model_->allow_rename(QModelIndex());
}

bool FolderTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
  if (!model_->renamable().isValid() || index != QModelIndex(model_->renamable())) return false;
  return QTreeView::edit(index, trigger, event);
}

void FolderTree::commitData(QWidget *editor) {
  if (editor != nullptr && editor == committed_) return;
  QTreeView::commitData(editor);
}

void FolderTree::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor != nullptr && editor == committed_ && indexWidget(model_->renamable()) != editor)
    return;
  // Tab and Backtab commit the name and stay on the new folder.
  if (hint == QAbstractItemDelegate::EditNextItem ||
      hint == QAbstractItemDelegate::EditPreviousItem)
    hint = QAbstractItemDelegate::NoHint;
  QTreeView::closeEditor(editor, hint);
  // Once its editor is gone the new folder keeps its name.
  if (!editing_name()) model_->allow_rename(QModelIndex());
}

void FolderTree::keyPressEvent(QKeyEvent *event) {
  // Enter in the name editor commits the name (the editor queues that itself) and goes no
  // further. The view lets an editor's Enter travel on to the dialog's default button whenever
  // it has left its editing state with the editor still open, as any row removed from the model
  // makes it do.
  const bool in_editor = QApplication::focusWidget() != nullptr &&
                         viewport()->isAncestorOf(QApplication::focusWidget());
  if (in_editor && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

}  // namespace kx::orvex::dialogs
