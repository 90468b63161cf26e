// The open and save dialog driven offscreen: where it starts, what it shows, the questions it
// asks before it accepts, and what reaches the caller's buffers.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>
#include <chrono>
#include <fstream>
#include <thread>

#include "dialog_driver.h"
#include "dialog_test_support.h"

namespace kx::test {
namespace {

const QString kDialog = QStringLiteral("OrvexFileDialog");

// "Text files" + "*.txt;*.log", "All files" + "*.*"
const char16_t kFilter[] = u"Text files\0*.txt;*.log\0All files\0*.*\0";

class FileDialog : public ScratchTree {
 protected:
  void SetUp() override {
    ScratchTree::SetUp();
    fs::create_directories(root / "a" / "b");
    std::ofstream(root / "notes.txt") << "x";
    std::ofstream(root / "a" / "data.log") << "x";
  }

  // Opens the dialog with these settings on a thread of its own.
  std::future<int32_t> open(Buffer *folder, Buffer &file, int32_t opt,
                            const char16_t *filter = kFilter, const char16_t *title = u"Pick") {
    auto f = start_call([=, &file] {
      return dialogs()->OrvexGetFile(title, folder ? folder->get() : nullptr, 512, file.get(),
                                     filter, 5, opt);
    });
    EXPECT_TRUE(wait_for_window(kDialog));
    return f;
  }
};

TEST_F(FileDialog, OpenShowsTitleFiltersAndReturnsTheFileAndItsFolder) {
  Buffer folder(512, u16((root / "a").string()));
  Buffer file(512);
  auto call = open(&folder, file, 0x08);
  FileDialogView v;
  ASSERT_TRUE(view_file_dialog(v));
  EXPECT_EQ(v.title, "Pick");
  EXPECT_FALSE(v.save);
  EXPECT_EQ(v.directory, qs(root / "a"));
  EXPECT_EQ(v.filters, QStringList({"Text files (*.txt *.log)", "All files (*)"}));
  EXPECT_TRUE(v.read_only_box);
  ASSERT_TRUE(file_accept(qs(root / "notes.txt")));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(file.text()), (root / "notes.txt").string());
  EXPECT_EQ(u8(folder.text()), root.string());
  EXPECT_TRUE(file.canaries_intact());
  EXPECT_TRUE(folder.canaries_intact());
}

TEST_F(FileDialog, TheCurrentDirectoryFollowsTheChoiceUnlessKeptWith0x08) {
  for (const int32_t opt : {0x00, 0x08}) {
    SCOPED_TRACE(opt);
    fs::current_path(home);
    Buffer folder(512, u16(root.string()));
    Buffer file(512);
    auto call = open(&folder, file, opt);
    ASSERT_TRUE(file_accept(qs(root / "a" / "data.log")));
    ASSERT_EQ(finish_call(call), 1);
    EXPECT_EQ(fs::current_path(), opt == 0x08 ? home : root / "a");
  }
}

TEST_F(FileDialog, StartsInTheNearestExistingFolderOrTheDocumentsFolder) {
  const struct {
    std::string given;
    int32_t opt;
    fs::path starts;
  } cases[] = {
      {(root / "notes.txt").string(), 0, root},                           // a file: its folder
      {(root / "a" / "gone" / "deeper").string(), 0, root / "a"},         // missing levels
      {"  " + (root / "a" / "b").string() + "/  ", 0, root / "a" / "b"},  // blanks, slash
      {(root / "a" / "b" / ".." / "..").string(), 0, root},               // dot-dot resolved
      {"/kx_no_such_top_folder/x", 0, fs::path("/")},                     // the root always exists
      {"kx_no_such_folder/x", 0, fs::path()},     // nothing exists: documents
      {"", 0, fs::path()},                        // none given: documents
      {(root / "a").string(), 0x02, fs::path()},  // ignored: documents
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given);
    const fs::path want = c.starts.empty() ? docs : c.starts;
    Buffer folder(512, u16(c.given));
    Buffer file(512, u"start.txt");
    auto call = open(&folder, file, c.opt);
    FileDialogView v;
    ASSERT_TRUE(view_file_dialog(v));
    EXPECT_EQ(v.directory, qs(want));
    EXPECT_EQ(v.typed, c.opt & 0x02 ? "" : "start.txt");
    ASSERT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
    // Cancelled: the folder holds the normalised start, the name what it held.
    EXPECT_EQ(u8(folder.text()), want.string());
    EXPECT_EQ(file.text(), c.opt & 0x02 ? u"" : u"start.txt");
  }
}

TEST_F(FileDialog, ADotFolderIsNotCanonicalisedButCutBackToWhatExists) {
  fs::current_path(root);
  Buffer folder(512, u"./a/missing/../b");
  Buffer file(512);
  auto call = open(&folder, file, 0);
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
  // "./a/missing/.." is not resolved lexically; its missing part is cut off.
  EXPECT_EQ(folder.text(), u"./a");
}

TEST_F(FileDialog, OpenRefusesAMissingFileAndAsksBeforeReplacingWith0x10) {
  Buffer file(512);
  Buffer folder(512, u16(root.string()));
  auto call = open(&folder, file, 0x10);
  // A name that does not exist: Qt's own refusal, the dialog stays.
  ASSERT_TRUE(file_accept(qs(root / "missing.txt")));
  ASSERT_TRUE(answer(true));
  EXPECT_TRUE(wait_for_window(kDialog, 1000));
  // An existing file with the replace prompt: No keeps the dialog, Yes accepts.
  ASSERT_TRUE(file_accept(qs(root / "notes.txt")));
  QString text, caption;
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_TRUE(text.contains("already exists")) << text.toStdString();
  ASSERT_TRUE(answer(false));
  EXPECT_TRUE(wait_for_window(kDialog, 1000));
  ASSERT_TRUE(file_accept(qs(root / "notes.txt")));
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(file.text()), (root / "notes.txt").string());
}

TEST_F(FileDialog, SaveAsksToCreateANewFileAndAddsTheDefaultExtension) {
  Buffer file(512);
  Buffer folder(512, u16(root.string()));
  auto call = open(&folder, file, 0x01 | 0x20 | 0x04);
  FileDialogView v;
  ASSERT_TRUE(view_file_dialog(v));
  EXPECT_TRUE(v.save);
  EXPECT_EQ(v.suffix, "txt");
  EXPECT_FALSE(v.read_only_box);
  ASSERT_TRUE(file_accept(qs(root / "report")));
  QString text, caption;
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_TRUE(text.contains("report.txt") && text.contains("does not exist")) << text.toStdString();
  EXPECT_EQ(caption, "Pick");
  ASSERT_TRUE(answer(false));
  EXPECT_TRUE(wait_for_window(kDialog, 1000));
  ASSERT_TRUE(file_accept(qs(root / "report")));
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(file.text()), (root / "report.txt").string());
  EXPECT_FALSE(fs::exists(root / "report.txt"));  // the dialog only names it
}

// A name in a folder that is not there is refused with a message; a name typed without an
// extension takes the chosen filter's; the create question answers Yes to Enter.
TEST_F(FileDialog, SaveRefusesAMissingFolderAndTakesTheChosenFiltersExtension) {
  Buffer file(512);
  Buffer folder(512, u16(root.string()));
  auto call = open(&folder, file, 0x01 | 0x20, u"Text\0*.txt\0Logs\0*.log;*.old\0");
  auto type_name = [&](const QString &name, int filter) {
    return on_gui([&] {
      auto *d = qobject_cast<QFileDialog *>(find_window(kDialog));
      ASSERT_NE(d, nullptr);
      d->setDirectory(qs(root));
      d->selectNameFilter(d->nameFilters().at(filter));
      d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
  };
  ASSERT_TRUE(type_name(QStringLiteral("nofolder/x.txt"), 0));
  QString text, caption;
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_TRUE(text.contains("nofolder") && text.contains("Path does not exist"))
      << text.toStdString();
  ASSERT_TRUE(answer(true));
  EXPECT_TRUE(wait_for_window(kDialog, 1000)) << "the dialog stays";

  ASSERT_TRUE(type_name(QStringLiteral("report"), 1));
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_TRUE(text.contains("report.log") && text.contains("does not exist")) << text.toStdString();
  bool yes_default = false;
  on_gui([&] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *m = qobject_cast<QMessageBox *>(w); m != nullptr && m->isVisible())
        yes_default = m->defaultButton() == static_cast<QPushButton *>(m->button(QMessageBox::Yes));
  });
  EXPECT_TRUE(yes_default) << "Enter creates the file";
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(file.text()), (root / "report.log").string());
  EXPECT_EQ(u8(folder.text()), root.string());
}

TEST_F(FileDialog, SaveAsksBeforeReplacingAnExistingFile) {
  Buffer file(512);
  auto call = open(nullptr, file, 0x01);
  FileDialogView v;
  ASSERT_TRUE(view_file_dialog(v));
  EXPECT_EQ(v.title, "Pick");
  ASSERT_TRUE(file_accept(qs(root / "notes.txt")));
  QString text, caption;
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_TRUE(text.contains("already exists")) << text.toStdString();
  ASSERT_TRUE(answer(true));
  // Without a folder buffer the choice still arrives, and no folder is written.
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(file.text()), (root / "notes.txt").string());
}

TEST_F(FileDialog, APathLongerThanTheFileBufferIsNoChoice) {
  const fs::path deep = root / std::string(40, 'd');
  fs::create_directories(deep);
  std::ofstream(deep / "f.txt") << "x";
  Buffer folder(512, u16(deep.string()));
  Buffer file(24, u"keep");
  auto call = start_call([&] {
    return dialogs()->OrvexGetFile(u"Small", folder.get(), 24, file.get(), nullptr, 5, 0x08);
  });
  ASSERT_TRUE(wait_for_window(kDialog));
  ASSERT_TRUE(file_accept(qs(deep / "f.txt")));
  EXPECT_EQ(finish_call(call), 0);
  EXPECT_EQ(file.text(), u"keep");
  EXPECT_TRUE(file.canaries_intact());
}

TEST_F(FileDialog, NullTitleNullFilterAndMalformedFiltersStillOpen) {
  const char16_t lone_description[] = u"Only a description\0";
  const char16_t empty_list[] = u"\0";
  const char16_t empty_pattern[] = u"Text\0;\0All\0*\0";
  const struct {
    const char16_t *filter;
    QStringList shown;
  } cases[] = {
      {nullptr, {}},
      {empty_list, {}},
      {lone_description, {}},
      {empty_pattern, {"All (*)"}},
  };
  for (const auto &c : cases) {
    Buffer file(512);
    Buffer folder(512, u16(root.string()));
    auto call = open(&folder, file, 0x20, c.filter, nullptr);
    FileDialogView v;
    ASSERT_TRUE(view_file_dialog(v));
    EXPECT_EQ(v.title, "Open");
    EXPECT_TRUE(v.suffix.isEmpty());
    if (c.shown.isEmpty()) {
      EXPECT_LE(v.filters.size(), 1);  // Qt's own "every file" entry at most
    } else {
      EXPECT_EQ(v.filters, c.shown);
    }
    ASSERT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
  }
}

TEST_F(FileDialog, TheSizeColumnShowsWholeSizes) {
  // The longest texts of bytes and of KiB, and one of MiB.
  const fs::path sized = root / "sized";
  fs::create_directories(sized);
  const struct {
    const char *name;
    std::uintmax_t bytes;
  } files[] = {{"small.txt", 276}, {"bytes.txt", 1023}, {"kib.txt", 1048575}, {"mib.txt", 5 << 20}};
  for (const auto &f : files) {
    std::ofstream(sized / f.name).put('x');
    fs::resize_file(sized / f.name, f.bytes);
  }
  Buffer folder(512, u16(sized.string()));
  Buffer file(512);
  auto call = open(&folder, file, 0x08);
  int needed = 0, width = 0, rows = 0;
  for (int tries = 0; tries < 200 && rows < 4; ++tries) {
    ASSERT_TRUE(on_gui([&] {
      auto *view = find_window(kDialog)->findChild<QTreeView *>(QStringLiteral("treeView"));
      ASSERT_NE(view, nullptr);
      rows = view->model()->rowCount(view->rootIndex());
      needed = static_cast<QAbstractItemView *>(view)->sizeHintForColumn(1);
      width = view->header()->sectionSize(1);
    }));
    if (rows < 4) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(rows, 4);
  EXPECT_GE(width, needed) << "the widest size text needs " << needed << " pixels";
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
}

// Stopping the GUI ends it for the process: this runs in a fresh copy of the test program.
TEST_F(FileDialog, ShutdownWithTheDialogOpenReleasesTheCaller) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Buffer file(512, u"name");
        auto call = open(nullptr, file, 0);
        OrvexShutdown();
        int status = 0;
        if (finish_call(call) != 0 || file.text() != u"name") status = 3;
        // A later request starts the GUI again, and a second stop releases it too.
        auto again = open(nullptr, file, 0);
        OrvexShutdown();
        if (finish_call(again) != 0 || file.text() != u"name") status = 4;
        std::error_code ec;
        fs::remove_all(root, ec);  // this copy of the program ends here, past its TearDown
        std::_Exit(status);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kx::test
