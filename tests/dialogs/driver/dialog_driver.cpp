#include "dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace kx::test {
namespace {

using namespace std::chrono_literals;

void click_later(QAbstractButton *b) {
  if (b != nullptr) QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
}

// The top-level windows the library's dialogs are. Functions, not globals: the answerer's
// thread may run before this library's globals are built.
QString file_name() { return QStringLiteral("OrvexFileDialog"); }
QString folder_name() { return QStringLiteral("OrvexFolderBrowser"); }

QTreeView *folder_tree(QWidget *d) {
  return d ? d->findChild<QTreeView *>(QStringLiteral("TREE_FOLDER")) : nullptr;
}

// The name editor the tree has open, if any.
QLineEdit *name_editor(QTreeView *tree) {
  if (tree == nullptr) return nullptr;
  for (QLineEdit *e : tree->viewport()->findChildren<QLineEdit *>())
    if (e->isVisible()) return e;
  return nullptr;
}

QMessageBox *visible_box() {
  if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); m && m->isVisible())
    return m;
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (auto *m = qobject_cast<QMessageBox *>(w); m && m->isVisible()) return m;
  }
  return nullptr;
}

}  // namespace

bool on_gui(const std::function<void()> &fn, int timeout_ms) {
  QCoreApplication *app = QCoreApplication::instance();
  if (app == nullptr || QCoreApplication::startingUp() || QCoreApplication::closingDown())
    return false;
  // fn refers to the caller's locals: once the caller gives up it must never run.
  struct Call {
    std::mutex m;
    bool done = false;
    bool abandoned = false;
  };
  auto call = std::make_shared<Call>();
  if (!QMetaObject::invokeMethod(
          app,
          [call, fn] {
            std::lock_guard lk(call->m);
            if (call->abandoned) return;
            fn();
            call->done = true;
          },
          Qt::QueuedConnection)) {
    return false;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    {
      std::lock_guard lk(call->m);
      if (call->done) return true;
      if (std::chrono::steady_clock::now() > until) {
        call->abandoned = true;
        return false;
      }
    }
    std::this_thread::sleep_for(1ms);
  }
}

QWidget *find_window(const QString &name) {
  for (QWidget *w : QApplication::topLevelWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

bool wait_for_window(const QString &name, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < until) {
    bool found = false;
    if (QCoreApplication::instance() != nullptr)
      on_gui([&] { found = find_window(name) != nullptr; });
    if (found) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

bool wait_gone(const QString &name, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < until) {
    bool found = true;
    if (!on_gui([&] { found = find_window(name) != nullptr; })) return true;
    if (!found) return true;
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

bool view_file_dialog(FileDialogView &out) {
  bool ok = false;
  on_gui([&] {
    auto *d = qobject_cast<QFileDialog *>(find_window(file_name()));
    if (d == nullptr) return;
    out.title = d->windowTitle();
    out.directory = d->directory().absolutePath();
    out.filters = d->nameFilters();
    out.suffix = d->defaultSuffix();
    out.save = d->acceptMode() == QFileDialog::AcceptSave;
    out.read_only_box = d->findChild<QCheckBox *>(QStringLiteral("CHK_READONLY")) != nullptr;
    if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
      out.typed = name->text();
    ok = true;
  });
  return ok;
}

bool view_folder_browser(FolderView &out) {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    if (d == nullptr) return;
    auto *tree = d->findChild<QTreeView *>(QStringLiteral("TREE_FOLDER"));
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    auto *edit = d->findChild<QLineEdit *>(QStringLiteral("TXT_PATH"));
    auto *title = d->findChild<QLabel *>(QStringLiteral("LBL_TITLE"));
    if (!tree || !model || !edit || !title) return;
    out.title = title->text();
    out.current = tree->currentIndex().isValid() ? model->filePath(tree->currentIndex()) : "";
    out.edit = edit->text();
    out.new_folder_button = d->findChild<QPushButton *>(QStringLiteral("BTN_NEWFOLDER")) != nullptr;
    ok = true;
  });
  return ok;
}

bool file_accept(const QString &path) {
  bool ok = false;
  on_gui([&] {
    auto *d = qobject_cast<QFileDialog *>(find_window(file_name()));
    if (d == nullptr) return;
    const int slash = path.lastIndexOf(u'/');
    if (slash >= 0) d->setDirectory(slash == 0 ? QStringLiteral("/") : path.left(slash));
    // Typed as a user types it, so the dialog's own handling of the name applies.
    if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
      name->setText(path.mid(slash + 1));
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    ok = true;
  });
  return ok;
}

bool cancel_dialog() {
  bool ok = false;
  on_gui([&] {
    for (const QString &n : {file_name(), folder_name()}) {
      if (auto *d = qobject_cast<QDialog *>(find_window(n))) {
        QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
        ok = true;
        return;
      }
    }
  });
  return ok;
}

bool folder_accept(const QString &text) {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    if (d == nullptr) return;
    if (!text.isNull()) {
      if (auto *edit = d->findChild<QLineEdit *>(QStringLiteral("TXT_PATH"))) edit->setText(text);
    }
    click_later(d->findChild<QPushButton *>(QStringLiteral("BTN_OK")));
    ok = true;
  });
  return ok;
}

bool folder_select(const QString &path) {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    auto *tree = d ? d->findChild<QTreeView *>(QStringLiteral("TREE_FOLDER")) : nullptr;
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!model) return;
    const QModelIndex at = model->index(path);
    if (!at.isValid()) return;
    tree->setCurrentIndex(at);
    ok = true;
  });
  return ok;
}

bool folder_new() {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    auto *b = d ? d->findChild<QPushButton *>(QStringLiteral("BTN_NEWFOLDER")) : nullptr;
    if (!b) return;
    click_later(b);
    ok = true;
  });
  return ok;
}

bool folder_editor(QString *text) {
  bool open = false;
  on_gui([&] {
    if (QLineEdit *e = name_editor(folder_tree(find_window(folder_name())))) {
      open = true;
      if (text != nullptr) *text = e->text();
    }
  });
  return open;
}

void send_key(QWidget *w, int key, Qt::KeyboardModifiers mods) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(w, &release);
}

bool post_key(int key) {
  QCoreApplication *app = QCoreApplication::instance();
  if (app == nullptr) return false;
  return QMetaObject::invokeMethod(
      app,
      [key] {
        if (QWidget *f = QApplication::focusWidget()) send_key(f, key);
      },
      Qt::QueuedConnection);
}

bool folder_type_name(const QString &name, int key, bool then_ok) {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    QLineEdit *e = name_editor(folder_tree(d));
    if (e == nullptr) return;
    e->setFocus();
    e->setText(name);
    send_key(e, key);
    if (then_ok) {
      if (auto *b = d->findChild<QPushButton *>(QStringLiteral("BTN_OK"))) b->click();
    }
    ok = true;
  });
  return ok;
}

bool folder_recreate_row(const QString &path) {
  bool ok = false;
  on_gui([&] {
    QTreeView *tree = folder_tree(find_window(folder_name()));
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!model || !model->index(path).isValid()) return;
    // The model's own handler of a finished listing, given one without the folder.
    const QFileInfo info(path);
    QStringList listing =
        QDir(info.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    listing.removeAll(info.fileName());
    ok = QMetaObject::invokeMethod(model, "_q_directoryChanged", Qt::DirectConnection,
                                   Q_ARG(QString, info.path()), Q_ARG(QStringList, listing));
  });
  return ok;
}

bool folder_expandable(const QString &path, bool &out) {
  bool ok = false;
  on_gui([&] {
    QTreeView *tree = folder_tree(find_window(folder_name()));
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!model) return;
    const QModelIndex at = model->index(path);
    if (!at.isValid()) return;
    // What the tree asks before it draws the arrow.
    out = model->hasChildren(at);
    ok = true;
  });
  return ok;
}

bool folder_layout(FolderLayout &out) {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    if (d == nullptr) return;
    const auto place = [d](const char *name) {
      QWidget *w = d->findChild<QWidget *>(QString::fromLatin1(name));
      return w ? QRect(w->mapTo(d, QPoint(0, 0)), w->size()) : QRect();
    };
    out.window = QRect(QPoint(0, 0), d->size());
    out.title = place("LBL_TITLE");
    out.tree = place("TREE_FOLDER");
    out.edit = place("TXT_PATH");
    out.ok = place("BTN_OK");
    out.cancel = place("BTN_CANCEL");
    ok = true;
  });
  return ok;
}

bool folder_tree_key(const QString &path, int key) {
  bool ok = false;
  on_gui([&] {
    QTreeView *tree = folder_tree(find_window(folder_name()));
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!model) return;
    if (!path.isEmpty()) {
      const QModelIndex at = model->index(path);
      if (!at.isValid()) return;
      tree->setCurrentIndex(at);
    }
    tree->setFocus();
    send_key(tree, key);
    ok = true;
  });
  return ok;
}

bool folder_tree_double_click(const QString &path) {
  bool ok = false;
  on_gui([&] {
    QTreeView *tree = folder_tree(find_window(folder_name()));
    auto *model = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!model) return;
    const QModelIndex at = model->index(path);
    if (!at.isValid()) return;
    tree->scrollTo(at);
    const QPointF p = tree->visualRect(at).center();
    const QPointF global = tree->viewport()->mapToGlobal(p);
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                 QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held =
          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
      QMouseEvent e(t, p, global, Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(tree->viewport(), &e);
    }
    ok = true;
  });
  return ok;
}

bool folder_focus_edit_box() {
  bool ok = false;
  on_gui([&] {
    QWidget *d = find_window(folder_name());
    auto *edit = d ? d->findChild<QLineEdit *>(QStringLiteral("TXT_PATH")) : nullptr;
    if (!edit) return;
    edit->setFocus(Qt::MouseFocusReason);
    ok = true;
  });
  return ok;
}

bool question_text(QString &out, QString &caption, int timeout_ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  do {
    bool ok = false;
    on_gui([&] {
      if (QMessageBox *m = visible_box()) {
        out = m->text();
        caption = m->windowTitle();
        ok = true;
      }
    });
    if (ok) return true;
    std::this_thread::sleep_for(5ms);
  } while (std::chrono::steady_clock::now() < until);
  return false;
}

bool answer(bool yes) {
  QString text, caption;
  if (!question_text(text, caption)) return false;
  bool ok = false;
  QPointer<QMessageBox> box;
  on_gui([&] {
    QMessageBox *m = visible_box();
    if (m == nullptr) return;
    QAbstractButton *b = m->button(yes ? QMessageBox::Yes : QMessageBox::No);
    if (b == nullptr) b = m->button(yes ? QMessageBox::Ok : QMessageBox::Cancel);
    if (b == nullptr && !m->buttons().isEmpty()) b = m->buttons().front();
    click_later(b);
    box = m;
    ok = b != nullptr;
  });
  // Answered once the box is gone, so that the next step never sees it again.
  for (int i = 0; ok && i < 2000; ++i) {
    bool up = false;
    if (!on_gui([&] { up = box && box->isVisible(); })) break;
    if (!up) break;
    std::this_thread::sleep_for(5ms);
  }
  return ok;
}

}  // namespace kx::test
