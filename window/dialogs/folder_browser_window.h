// The folder browser: a folder tree (files too on request), an edit box that follows the
// selection, OK and Cancel, and in the new style a new-folder button and the question whether
// to create a typed folder that does not exist.
#pragma once

#include <QDialog>
#include <QModelIndex>
#include <QString>

class QLineEdit;

namespace kx::orvex::dialogs {

class FolderTree;
class NewFolderModel;

struct BrowseRequest {
  QString title;  // the text above the tree
  QString start;  // initial selection (absolute)
  bool include_files = false;
  bool new_style = false;
};

class FolderBrowserWindow : public QDialog {
 public:
  explicit FolderBrowserWindow(const BrowseRequest &request);

  // The chosen path once the dialog was accepted.
  const QString &chosen() const { return chosen_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void scroll_to_current();
  QString selected_path() const;
  void select(const QString &path);
  void make_new_folder();
  void ask_create(const QString &typed, const QString &path);
  // A warning over the dialog, which stays open.
  void tell(const QString &text);
  void keep_selection(const QModelIndex &parent, int first, int last);
  void restore_selection();

  NewFolderModel *model_;
  FolderTree *tree_;
  QLineEdit *edit_;
  bool include_files_;
  bool new_style_;
  QString chosen_;
  // The selected path while its row is gone from the model but not from the disk.
  QString reselect_;
  bool rename_again_ = false;  // ...and it was the new folder whose name was being typed
  int refusals_ = 0;           // new-folder names refused so far
};

}  // namespace kx::orvex::dialogs
