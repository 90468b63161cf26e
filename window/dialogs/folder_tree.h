// The folder browser's tree: a file-system model that renames nothing but the one folder the
// browser has just made, and only while its name is being typed, with a view that opens an
// editor on that folder alone and never moves one on to another row.
#pragma once

#include <QFileSystemModel>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>
#include <functional>

namespace kx::orvex::dialogs {

class NewFolderModel : public QFileSystemModel {
 public:
  explicit NewFolderModel(QObject *parent);

  // The one row that may be renamed from now on; an invalid index ends renaming.
  void allow_rename(const QModelIndex &made) { renamable_ = made; }
  const QPersistentModelIndex &renamable() const { return renamable_; }

  // Told why a typed name was refused (the folder then keeps the name it had).
  void on_refused(std::function<void(const QString &why)> tell) { tell_refused_ = std::move(tell); }

  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // A folder whose rows are not read yet has children only when the disk says so, so that an
  // empty folder shows no expand arrow.
  bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

 private:
  QPersistentModelIndex renamable_;
  std::function<void(const QString &)> tell_refused_;
  mutable QHash<QString, bool> has_entries_;  // by path, until its folder is read again
};

class FolderTree : public QTreeView {
 public:
  // model: the model the owner will set on the view.
  FolderTree(NewFolderModel *model, QWidget *parent);

  // Opens the name editor on a folder just made.
  void rename_new_folder(const QModelIndex &made);
  // Commits the name being typed, if any, and closes its editor.
  void commit_name();
  bool editing_name() const;

 protected:
  bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
  void commitData(QWidget *editor) override;
  void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  NewFolderModel *model_;
  // The editor commit_name() closed: Enter still has a commit of it queued, which has nothing
  // left to do.
  QPointer<QWidget> committed_;
};

}  // namespace kx::orvex::dialogs
