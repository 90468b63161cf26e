#include "folder_browser_window.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <cstring>
#include <utility>

#include "file_icon_provider.h"
#include "folder_paths.h"
#include "folder_tree.h"
#include "gui_thread.h"
#include "title_label.h"
#include "window_focus.h"

namespace kx::orvex::dialogs {

FolderBrowserWindow::FolderBrowserWindow(const BrowseRequest &r)
    : QDialog(nullptr),
      model_(new NewFolderModel(this)),
      tree_(new FolderTree(model_, this)),
      edit_(new QLineEdit(this)),
      include_files_(r.include_files),
      new_style_(r.new_style) {
  setObjectName(QStringLiteral("OrvexFolderBrowser"));
  setWindowTitle(QStringLiteral("Browse For Folder"));
  const double s = gui::layout_scale();

  // A long title wraps and, past a few lines, is elided: the tree keeps its room.
  auto *title = new TitleLabel(r.title, 4, this);
  title->setObjectName(QStringLiteral("LBL_TITLE"));

  QDir::Filters filters = QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives;
  if (include_files_) filters |= QDir::Files;
  // A start below a hidden folder must still be reachable in the tree.
  if (r.start.contains(QLatin1String("/."))) filters |= QDir::Hidden;
  model_->setFilter(filters);
  model_->setIconProvider(file_icons());
  model_->setRootPath(QStringLiteral("/"));

  // A folder listing read before a rename and delivered after it drops the renamed row for a
  // moment: the selection must not slide to a neighbour (and OK return it) meanwhile. Connected
  // before the view's own handlers, which move the current row away first.
  connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          &FolderBrowserWindow::keep_selection);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
    if (!reselect_.isEmpty()) QTimer::singleShot(0, this, &FolderBrowserWindow::restore_selection);
  });
  model_->on_refused([this](const QString &why) {
    ++refusals_;
    tell(why);
  });
  tree_->setModel(model_);
  tree_->setObjectName(QStringLiteral("TREE_FOLDER"));
  tree_->setHeaderHidden(true);
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->setMinimumSize(static_cast<int>(300 * s), static_cast<int>(240 * s));

  auto *edit_label = new QLabel(QStringLiteral("&Folder:"), this);
  edit_label->setBuddy(edit_);
  edit_->setObjectName(QStringLiteral("TXT_PATH"));

  auto *ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("BTN_OK"));
  ok->setDefault(true);
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("BTN_CANCEL"));

  auto *buttons = new QHBoxLayout;
  if (new_style_) {
    auto *make = new QPushButton(QStringLiteral("&Make New Folder"), this);
    make->setObjectName(QStringLiteral("BTN_NEWFOLDER"));
    make->setAutoDefault(false);
    buttons->addWidget(make);
    connect(make, &QPushButton::clicked, this, [this] { make_new_folder(); });
  }
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto *edit_row = new QHBoxLayout;
  edit_row->addWidget(edit_label);
  edit_row->addWidget(edit_);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(tree_, 1);
  layout->addLayout(edit_row);
  layout->addLayout(buttons);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &now) {
            edit_->setText(now.isValid() ? model_->filePath(now) : QString());
          });
  connect(model_, &QFileSystemModel::fileRenamed, this,
          [this](const QString &dir, const QString &, const QString &to) {
            const QModelIndex now = tree_->currentIndex();
            if (now.isValid() && model_->filePath(now) == QDir(dir).filePath(to))
              edit_->setText(model_->filePath(now));
          });
  // Folders are read in the background: keep the selection in view as its parents arrive.
  connect(model_, &QFileSystemModel::directoryLoaded, this,
          [this](const QString &) { scroll_to_current(); });
  // Sorting arrives later and moves rows under the view.
  connect(
      model_, &QAbstractItemModel::layoutChanged, this, [this] { scroll_to_current(); },
      Qt::QueuedConnection);

  resize(static_cast<int>(340 * s), static_cast<int>(400 * s));
  select(r.start);
}

void FolderBrowserWindow::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Scrolling means nothing before the tree has its size.
  QTimer::singleShot(0, this, [this] { scroll_to_current(); });
}

void FolderBrowserWindow::scroll_to_current() {
  if (tree_->currentIndex().isValid() && tree_->isVisible())
    tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QString FolderBrowserWindow::selected_path() const {
  const QModelIndex now = tree_->currentIndex();
  return now.isValid() ? model_->filePath(now) : QString();
}

void FolderBrowserWindow::select(const QString &path) {
  const QModelIndex at = model_->index(path);
  if (!at.isValid()) return;
  for (QModelIndex up = at.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
  tree_->setCurrentIndex(at);
  tree_->scrollTo(at);
  if (model_->isDir(at)) tree_->expand(at);
  edit_->setText(model_->filePath(at));
}

void FolderBrowserWindow::keep_selection(const QModelIndex &parent, int first, int last) {
  const QModelIndex now = tree_->currentIndex();
  for (QModelIndex at = now; at.isValid(); at = at.parent()) {
    if (at.parent() == parent && at.row() >= first && at.row() <= last) {
      reselect_ = model_->filePath(now);
      // The view drops the new folder's editor with its row; it comes back with the row.
      rename_again_ = tree_->editing_name() && QModelIndex(model_->renamable()) == now;
      return;
    }
  }
}

void FolderBrowserWindow::restore_selection() {
  const QString path = std::exchange(reselect_, QString());
  const QFileInfo info(path);
  // A folder that is really gone leaves the selection where the tree put it.
  const bool rename = std::exchange(rename_again_, false);
  if (path.isEmpty() || !(info.isDir() || (include_files_ && info.exists()))) return;
  select(path);
  if (rename) tree_->rename_new_folder(model_->index(path));
}

void FolderBrowserWindow::accept() {
  // A new folder's name still being typed counts first: Enter or OK right after typing it must
  // return the folder under its new name, never the old one; a refused name keeps the dialog
  // open with the message.
  const int refused_before = refusals_;
  tree_->commit_name();
  rename_again_ = false;
  restore_selection();
  if (refusals_ != refused_before) return;
  const QString current = selected_path();
  const QString typed = edit_->text().trimmed();
  QString target = current;
  if (!typed.isEmpty()) {
    // A relative name is taken inside the selected folder (beside a selected file).
    QString base = current;
    if (!base.isEmpty() && !QFileInfo(base).isDir()) base = QFileInfo(base).path();
    target = QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : QDir(base).filePath(typed));
  }
  if (target.isEmpty()) return;  // nothing selected, nothing typed
  const QFileInfo info(target);
  if (info.exists()) {
    if (info.isDir() || include_files_) {
      chosen_ = info.absoluteFilePath();
      QDialog::accept();
    }
    return;  // a file where only folders count: stay
  }
  if (new_style_) {
    ask_create(typed.isEmpty() ? target : typed, target);
    return;
  }
  // Without validation a name that does not exist is ignored and the selection counts, as long
  // as it still exists.
  if (!current.isEmpty() && QFileInfo::exists(current)) {
    chosen_ = QFileInfo(current).absoluteFilePath();
    QDialog::accept();
  } else {
    reject();
  }
}

void FolderBrowserWindow::ask_create(const QString &typed, const QString &path) {
  auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Create Folder"),
                              typed + QStringLiteral(" ?"), QMessageBox::Yes | QMessageBox::No);
  box->setObjectName(QStringLiteral("OrvexCreateFolderQuestion"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::ApplicationModal);
  QPointer<FolderBrowserWindow> self(this);
  connect(box, &QMessageBox::finished, box, [self, box, path] {
    if (!self || box->result() != QMessageBox::Yes) return;
    // Every missing folder on the way is made; the dialog then returns the typed one.
    const int err = make_folder_path(path.toStdU16String());
    if (err != 0) {
      self->tell(QStringLiteral("Cannot create the folder %1: %2.")
                     .arg(path, QString::fromLocal8Bit(std::strerror(err))));
      return;
    }
    self->chosen_ = QFileInfo(path).absoluteFilePath();
    self->QDialog::accept();
  });
  gui::show_focused(box);
}

void FolderBrowserWindow::tell(const QString &text) {
  auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("OrvexFolderMessage"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::WindowModal);
  gui::show_focused(box);
}

void FolderBrowserWindow::make_new_folder() {
  tree_->commit_name();
  QString parent = selected_path();
  if (parent.isEmpty()) return;
  if (!QFileInfo(parent).isDir()) parent = QFileInfo(parent).path();
  QString name = QStringLiteral("New Folder");
  for (int n = 2; QFileInfo::exists(QDir(parent).filePath(name)) && n < 1000; ++n)
    name = QStringLiteral("New Folder (%1)").arg(n);
  const QModelIndex made = model_->mkdir(model_->index(parent), name);
  if (!made.isValid()) {
    tell(QStringLiteral("Cannot make a new folder in %1.").arg(parent));
    return;
  }
  select(model_->filePath(made));
  tree_->rename_new_folder(made);
}

}  // namespace kx::orvex::dialogs
