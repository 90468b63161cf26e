#include "file_dialog_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <limits>

#include "file_icon_provider.h"
#include "gui_thread.h"

namespace kx::orvex::dialogs {

namespace {

// Wide enough for the longest size text the file list writes ("1023 bytes", "1023.99 KiB", ...)
// and for its header, with the room a cell keeps around its text.
int size_column_width(const QTreeView &view) {
  const QFontMetrics fm(view.font());
  const QLocale locale = QLocale::system();
  int text = QFontMetrics(view.header()->font()).horizontalAdvance(QStringLiteral("Size")) +
             2 * fm.averageCharWidth();  // the sort indicator
  // 1023 bytes, then the largest count of each unit up to EiB, without passing qint64's end.
  for (qint64 bytes = 1023;; bytes = bytes * 1024 + 1023) {
    text = std::max(text, fm.horizontalAdvance(locale.formattedDataSize(bytes)));
    if (bytes > (std::numeric_limits<qint64>::max() - 1023) / 1024) break;
  }
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return text + 2 * margin + fm.averageCharWidth();
}

}  // namespace

FileDialogWindow::FileDialogWindow(const FileRequest &r)
    : QFileDialog(nullptr),
      save_(r.save),
      suffix_from_filter_(!r.suffix.isEmpty()),
      replace_prompt_(!r.save && r.replace_prompt) {
  setObjectName(QStringLiteral("OrvexFileDialog"));
  // Qt's own widget on every platform: the same dialog everywhere, and one tests can drive.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::HideNameFilterDetails, true);
  setIconProvider(file_icons());
  setWindowTitle(
      !r.title.isEmpty() ? r.title : (r.save ? QStringLiteral("Save As") : QStringLiteral("Open")));
  setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!r.filters.isEmpty()) {
    setNameFilters(r.filters);
    selectNameFilter(r.filters.front());
  }
  if (!r.suffix.isEmpty()) setDefaultSuffix(r.suffix);
  if (!r.directory.isEmpty()) setDirectory(r.directory);
  if (!r.name.isEmpty()) selectFile(r.name);
  // Wide enough for the date column; the name column takes what is left.
  const double scale = gui::layout_scale();
  resize(static_cast<int>(720 * scale), static_cast<int>(440 * scale));
  if (auto *details = findChild<QTreeView *>(QStringLiteral("treeView"))) {
    details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    details->header()->resizeSection(1, size_column_width(*details));
    details->header()->resizeSection(3, static_cast<int>(170 * scale));
  }
  if (r.read_only_box && !r.save) {
    // The choice is not reported to callers; the box is there as users know it.
    auto *box = new QCheckBox(QStringLiteral("Open as &read-only"), this);
    box->setObjectName(QStringLiteral("CHK_READONLY"));
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
      grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
    }
  }
}

bool FileDialogWindow::ask(const QString &text, bool yes_by_default) {
  QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                  this);
  box.setObjectName(QStringLiteral("OrvexFileQuestion"));
  box.setDefaultButton(yes_by_default ? QMessageBox::Yes : QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void FileDialogWindow::follow_chosen_filter() {
  if (!suffix_from_filter_) return;
  // "Description (*.ext *.other)": the first pattern, when it names one plain extension.
  static const QRegularExpression first_pattern(
      QStringLiteral(R"(\(\s*\*\.([^\s*?\[\]()]+)[\s)])"));
  // The box shows descriptions only; its place in the list gives the whole filter.
  QString chosen = selectedNameFilter();
  if (auto *box = findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
    chosen = nameFilters().value(box->currentIndex(), chosen);
  const QRegularExpressionMatch m = first_pattern.match(chosen);
  if (m.hasMatch()) setDefaultSuffix(m.captured(1));
}

void FileDialogWindow::accept() {
  follow_chosen_filter();
  const QStringList files = selectedFiles();
  if (files.size() == 1) {
    const QFileInfo info(files.front());
    const QString name = info.fileName();
    if (!info.isDir()) {
      if (save_ && !info.dir().exists()) {
        // A name in a folder that is not there names nothing the caller could write.
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("%1\nPath does not exist.\nCheck the path and try again.")
                            .arg(QDir::toNativeSeparators(info.path())),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("OrvexFileQuestion"));
        box.exec();
        return;
      }
      if (save_ && info.exists() && !info.isWritable()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("%1\nThis file is set to read-only.\n"
                                       "Try again with a different file name.")
                            .arg(name),
                        QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("OrvexFileQuestion"));
        box.exec();
        return;
      }
      if (save_ && !info.exists() &&
          !ask(QStringLiteral("%1\nThis file does not exist.\nDo you want to create it?").arg(name),
               true)) {
        return;
      }
      if (replace_prompt_ && info.exists() &&
          !ask(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name), false)) {
        return;
      }
    }
  }
  // Qt's own checks follow: a missing file of an open dialog, replacing in a save dialog.
  QFileDialog::accept();
}

}  // namespace kx::orvex::dialogs
