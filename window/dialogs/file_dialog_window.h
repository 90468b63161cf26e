// The open and save dialog: Qt's own file dialog with the checks the Windows one makes before it
// accepts a name (file must exist, replace and create questions, read-only files refused).
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace kx::orvex::dialogs {

struct FileRequest {
  QString title;                // empty: "Open" or "Save As"
  bool save = false;            // save dialog; otherwise open dialog
  bool read_only_box = false;   // open dialog: show the "Open as read-only" check box
  bool replace_prompt = false;  // open dialog: ask before accepting an existing file
  QString directory;            // empty: the current directory
  QString name;                 // initial file name (or path)
  QStringList filters;          // Qt name filters; empty: every file
  QString suffix;               // appended to a name typed without an extension
};

class FileDialogWindow : public QFileDialog {
 public:
  explicit FileDialogWindow(const FileRequest &request);

  void accept() override;

 private:
  bool ask(const QString &text, bool yes_by_default);
  // With a default extension: the first pattern's extension of the filter now chosen.
  void follow_chosen_filter();

  bool save_;
  bool suffix_from_filter_;
  bool replace_prompt_;
};

}  // namespace kx::orvex::dialogs
