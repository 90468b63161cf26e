// Drives the library's dialogs from a thread of the test: finds them among the GUI thread's
// windows, fills them in and clicks. Clicks are queued, so that a question box the click opens
// never blocks the driver.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace kx::test {

// Runs fn on the GUI thread and waits for it, at most timeout_ms; false when it did not run.
bool on_gui(const std::function<void()> &fn, int timeout_ms = 10000);

// Waits until a visible top-level window with this object name is up; false on timeout.
bool wait_for_window(const QString &name, int timeout_ms = 10000);

// Waits until no visible window of that name is left.
bool wait_gone(const QString &name, int timeout_ms = 10000);

// On the GUI thread: the visible top-level window of that name, or null.
QWidget *find_window(const QString &name);

// What a file dialog shows.
struct FileDialogView {
  QString title;
  QString directory;
  QStringList filters;
  QString typed;  // the name in the file-name box
  QString suffix;
  bool save = false;
  bool read_only_box = false;
};
bool view_file_dialog(FileDialogView &out);

// What the folder browser shows.
struct FolderView {
  QString title;    // the text above the tree
  QString current;  // the selected path in the tree
  QString edit;     // the edit box
  bool new_folder_button = false;
};
bool view_folder_browser(FolderView &out);

// File dialog: choose `path` (directory and name) and press Open/Save.
bool file_accept(const QString &path);
// Any of the library's dialogs: Cancel.
bool cancel_dialog();
// Folder browser: put `text` in the edit box (unless null) and press OK.
bool folder_accept(const QString &text = QString());
// Folder browser: select `path` in the tree.
bool folder_select(const QString &path);
// Folder browser: press the new-folder button.
bool folder_new();
// The visible question or message box: its text, and answering it.
bool question_text(QString &out, QString &caption, int timeout_ms = 10000);
bool answer(bool yes);

}  // namespace kx::test
