// The folder browser's tree, which renames only the folder the browser has just made.
#include "folder_tree.h"

namespace kx::orvex::dialogs {

NewFolderModel::NewFolderModel(QObject *parent) : QFileSystemModel(parent) {
  // Read-only refuses renames, moves and drops everywhere; flags() opens the one exception.
  setReadOnly(true);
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

}  // namespace kx::orvex::dialogs
