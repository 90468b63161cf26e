// Drives the library's dialogs from a thread of the test: finds them among the GUI thread's
// windows, fills them in and clicks. Clicks are queued, so that a question box the click opens
// never blocks the driver.
#pragma once

#include <QtCore/qnamespace.h>

#include <QRect>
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
// Folder browser: whether a name editor is open in the tree, and its text.
bool folder_editor(QString *text = nullptr);
// Folder browser: type `name` into the open name editor and press `key` there (Qt::Key_Tab,
// Qt::Key_Return...); with `then_ok`, press OK at once, before anything queued has run. False
// when no editor is open.
bool folder_type_name(const QString &name, int key, bool then_ok = false);
// Folder browser: drops the row of folder `path` from the tree for a moment, as a listing that
// was read before the folder was made does (the folder stays on the disk).
bool folder_recreate_row(const QString &path);
// Folder browser: whether the tree offers to expand the row of `path` (false when no such row).
bool folder_expandable(const QString &path, bool &out);
// Folder browser: where its parts are, in the window's coordinates, and the window's size.
struct FolderLayout {
  QRect window, title, tree, edit, ok, cancel;
};
bool folder_layout(FolderLayout &out);
// Folder browser: select `path` in the tree (unless empty) and press `key` on the tree.
bool folder_tree_key(const QString &path, int key);
// Folder browser: double-click the row of `path` in the tree.
bool folder_tree_double_click(const QString &path);
// Folder browser: move the keyboard focus to the edit box, as a click there does.
bool folder_focus_edit_box();
// Presses and releases `key` on w; ignored presses travel to the parents, as typed keys do.
void send_key(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Queues a press of `key` for whatever widget has the keyboard focus when it runs, so that a
// box the key opens never blocks the driver. False when there is no application.
bool post_key(int key);
// The visible question or message box: its text, and answering it.
bool question_text(QString &out, QString &caption, int timeout_ms = 10000);
bool answer(bool yes);

}  // namespace kx::test
