// The folder browser driven offscreen: its initial selection, the edit box, typed names, the
// create-folder question, the new-folder button, and folders that vanish while it is open.
#include <algorithm>
#include <fstream>
#include <thread>

#include "dialog_driver.h"
#include "dialog_test_support.h"

namespace kx::test {
namespace {

const QString kBrowser = QStringLiteral("OrvexFolderBrowser");

class FolderBrowser : public ScratchTree {
 protected:
  void SetUp() override {
    ScratchTree::SetUp();
    fs::create_directories(root / "a" / "b");
    std::ofstream(root / "a" / "file.txt") << "x";
  }

  std::future<int32_t> open(Buffer &folder, int32_t opt, const char16_t *title = u"Choose") {
    auto f =
        start_call([=, &folder] { return dialogs()->OrvexGetFolder(title, folder.get(), 5, opt); });
    EXPECT_TRUE(wait_for_window(kBrowser));
    return f;
  }
};

// The names of the folders below dir, sorted.
std::vector<std::string> folder_names(const fs::path &dir) {
  std::vector<std::string> out;
  for (const auto &e : fs::directory_iterator(dir))
    if (e.is_directory()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Waits until the tree shows a name editor (the new-folder button opens one).
bool wait_for_editor() {
  for (int i = 0; i < 400; ++i) {
    if (folder_editor()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(FolderBrowser, StartsAtTheNearestExistingFolderAFileOnlyWith0x04) {
  const struct {
    std::string given;
    int32_t opt;
    fs::path selected;
  } cases[] = {
      {(root / "a" / "b").string(), 0, root / "a" / "b"},
      {(root / "a" / "file.txt").string(), 0, root / "a"},
      {(root / "a" / "file.txt").string(), 0x04, root / "a" / "file.txt"},
      {(root / "a" / "gone" / "deeper").string(), 0, root / "a"},
      {"", 0, fs::path()},
      {(root / "a").string(), 0x02, fs::path()},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given + " opt " + std::to_string(c.opt));
    const fs::path want = c.selected.empty() ? docs : c.selected;
    Buffer folder(512, u16(c.given));
    auto call = open(folder, c.opt);
    FolderView v;
    ASSERT_TRUE(view_folder_browser(v));
    EXPECT_EQ(v.title, "Choose");
    EXPECT_EQ(v.current, qs(want));
    EXPECT_EQ(v.edit, qs(want));
    ASSERT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
    // Cancelled: the folder holds the initial selection.
    EXPECT_EQ(u8(folder.text()), want.string());
  }
}

TEST_F(FolderBrowser, ARelativeStartThatDoesNotExistStartsAtItsNearestParentHere) {
  fs::current_path(root);
  const struct {
    std::string given;
    fs::path selected;
    std::string folder;  // the initial selection written back
  } cases[] = {
      {"kx_no_such_folder", root, root.string()},
      {"kx_no_such_folder/deeper", root, root.string()},
      {"a/gone/deeper", root / "a", "a"},
      {"./a/gone", root / "a", "./a"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.given);
    Buffer folder(512, u16(c.given));
    auto call = open(folder, 0);
    FolderView v;
    EXPECT_TRUE(view_folder_browser(v));
    EXPECT_EQ(v.current, qs(c.selected));
    EXPECT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
    EXPECT_EQ(u8(folder.text()), c.folder);
  }
}

TEST_F(FolderBrowser, TheEditBoxFollowsTheSelectionAndOkReturnsIt) {
  Buffer folder(512, u16(root.string()));
  auto call = open(folder, 0);
  ASSERT_TRUE(folder_select(qs(root / "a" / "b")));
  FolderView v;
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.edit, qs(root / "a" / "b"));
  EXPECT_FALSE(v.new_folder_button);
  ASSERT_TRUE(folder_accept());
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(folder.text()), (root / "a" / "b").string());
  EXPECT_TRUE(folder.canaries_intact());
}

TEST_F(FolderBrowser, ATypedNameCountsInsideTheSelectedFolder) {
  Buffer folder(512, u16((root / "a").string()));
  auto call = open(folder, 0);
  ASSERT_TRUE(folder_accept("b"));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(folder.text()), (root / "a" / "b").string());
}

TEST_F(FolderBrowser, WithoutValidationAMissingTypedNameLeavesTheSelection) {
  Buffer folder(512, u16((root / "a").string()));
  auto call = open(folder, 0);
  ASSERT_TRUE(folder_accept("no such"));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(folder.text()), (root / "a").string());
  EXPECT_FALSE(fs::exists(root / "a" / "no such"));
}

TEST_F(FolderBrowser, AMissingTypedNameIsOfferedNoKeepsTheDialogYesMakesAndReturnsIt) {
  Buffer folder(512, u16((root / "a").string()));
  auto call = open(folder, 0x08, nullptr);
  FolderView v;
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.title, "");
  EXPECT_TRUE(v.new_folder_button);

  ASSERT_TRUE(folder_accept("made"));
  QString text, caption;
  ASSERT_TRUE(question_text(text, caption));
  EXPECT_EQ(text, "made ?");
  EXPECT_EQ(caption, "Create Folder");
  ASSERT_TRUE(answer(false));
  EXPECT_FALSE(fs::exists(root / "a" / "made"));
  EXPECT_TRUE(wait_for_window(kBrowser, 1000));

  ASSERT_TRUE(folder_accept("made"));
  ASSERT_TRUE(answer(true));
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(folder.text()), (root / "a" / "made").string());
  EXPECT_TRUE(fs::is_directory(root / "a" / "made"));
}

TEST_F(FolderBrowser, YesMakesEveryMissingFolderOfATypedPathOrSaysWhyNot) {
  const struct {
    std::string typed;
    fs::path made;  // empty: cannot be made
  } cases[] = {
      {"typed/two", root / "a" / "typed" / "two"},
      {"b/x/y/z", root / "a" / "b" / "x" / "y" / "z"},
      {(root / "abs" / "one").string(), root / "abs" / "one"},
      {"file.txt/under", fs::path()},  // a file in the way
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    Buffer folder(512, u16((root / "a").string()));
    auto call = open(folder, 0x08);
    EXPECT_TRUE(folder_accept(QString::fromStdString(c.typed)));
    QString text, caption;
    EXPECT_TRUE(question_text(text, caption));
    EXPECT_EQ(text, QString::fromStdString(c.typed) + " ?");
    EXPECT_TRUE(answer(true));
    if (c.made.empty()) {
      // The reason is given and the browser stays open.
      EXPECT_TRUE(question_text(text, caption));
      EXPECT_TRUE(text.contains("Cannot create the folder")) << text.toStdString();
      EXPECT_TRUE(text.contains("Not a directory")) << text.toStdString();
      EXPECT_TRUE(answer(true));
      EXPECT_TRUE(wait_for_window(kBrowser, 1000));
      EXPECT_TRUE(cancel_dialog());
      EXPECT_EQ(finish_call(call), 0);
      EXPECT_TRUE(fs::is_regular_file(root / "a" / "file.txt"));
    } else {
      EXPECT_EQ(finish_call(call), 1);
      EXPECT_EQ(u8(folder.text()), c.made.string());
      EXPECT_TRUE(fs::is_directory(c.made));
    }
  }
}

TEST_F(FolderBrowser, ANewFolderNamedLikeAnExistingOneIsRefusedWithAMessage) {
  fs::create_directories(root / "a" / "b" / "Taken");
  for (const bool then_ok : {false, true}) {
    SCOPED_TRACE(then_ok);
    Buffer folder(512, u16((root / "a" / "b").string()));
    auto call = open(folder, 0x08);
    EXPECT_TRUE(folder_new());
    EXPECT_TRUE(wait_for_editor());
    EXPECT_TRUE(folder_type_name("Taken", Qt::Key_Return, then_ok));
    QString text, caption;
    EXPECT_TRUE(question_text(text, caption));
    EXPECT_TRUE(text.contains("\"Taken\" already exists")) << text.toStdString();
    EXPECT_TRUE(answer(true));
    // Still open (OK did not return the old name), the new folder under the name it had.
    EXPECT_TRUE(wait_for_window(kBrowser, 1000));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "New Folder"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "Taken"));
    EXPECT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
    fs::remove(root / "a" / "b" / "New Folder");
  }
}

TEST_F(FolderBrowser, OnlyFoldersWithSomethingToListOfferToExpand) {
  fs::create_directories(root / "a" / "empty");
  fs::create_directories(root / "a" / "files_only");
  std::ofstream(root / "a" / "files_only" / "f.txt") << "x";
  fs::create_directories(root / "a" / "hidden_only" / ".dot");
  const struct {
    int32_t opt;
    const char *name;
    bool expandable;
  } cases[] = {
      {0, "empty", false},        {0x04, "empty", false},    {0, "files_only", false},
      {0x04, "files_only", true}, {0, "hidden_only", false}, {0, "b", true},
  };
  fs::create_directories(root / "a" / "b" / "inner");
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " opt " + std::to_string(c.opt));
    Buffer folder(512, u16((root / "a").string()));
    auto call = open(folder, c.opt);
    bool expandable = !c.expandable;
    EXPECT_TRUE(folder_expandable(qs(root / "a" / c.name), expandable));
    EXPECT_EQ(expandable, c.expandable);
    EXPECT_TRUE(cancel_dialog());
    finish_call(call);
  }
}

TEST_F(FolderBrowser, ALongTitleStaysAboveTheTreeInsideTheWindow) {
  const std::u16string words = [] {
    std::u16string t;
    while (t.size() < 600) t += u"folder ";
    return t;
  }();
  const std::u16string unbroken(600, u'y');
  for (const std::u16string &title : {words, unbroken}) {
    Buffer folder(512, u16((root / "a").string()));
    auto call = open(folder, 0x08, title.c_str());
    FolderLayout l;
    EXPECT_TRUE(folder_layout(l));
    FolderView v;
    EXPECT_TRUE(view_folder_browser(v));
    EXPECT_EQ(v.title.toStdU16String(), title);  // the whole text, however it is shown
    for (const QRect &r : {l.title, l.tree, l.edit, l.ok, l.cancel}) {
      EXPECT_TRUE(l.window.contains(r))
          << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
          << l.window.width() << "x" << l.window.height();
    }
    EXPECT_LE(l.title.bottom(), l.tree.top());
    EXPECT_LE(l.tree.bottom(), l.edit.top());
    EXPECT_LE(l.edit.bottom(), l.ok.top());
    EXPECT_GE(l.tree.height(), 100);
    EXPECT_TRUE(cancel_dialog());
    finish_call(call);
  }
}

TEST_F(FolderBrowser, TheNewFolderButtonMakesAndSelectsAFolder) {
  Buffer folder(512, u16((root / "a" / "b").string()));
  auto call = open(folder, 0x08);
  ASSERT_TRUE(folder_new());
  FolderView v;
  for (int i = 0; i < 200 && v.current != qs(root / "a" / "b" / "New Folder"); ++i) {
    ASSERT_TRUE(view_folder_browser(v));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(v.current, qs(root / "a" / "b" / "New Folder"));
  EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "New Folder"));
  // A second one beside it is numbered; the new folder is made inside the selection.
  ASSERT_TRUE(folder_select(qs(root / "a" / "b")));
  ASSERT_TRUE(folder_new());
  for (int i = 0; i < 200 && !fs::exists(root / "a" / "b" / "New Folder (2)"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "New Folder (2)"));
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
}

TEST_F(FolderBrowser, OnlyTheNewFolderIsRenamedAndOnlyWhileItsNameIsTyped) {
#if defined(__SANITIZE_ADDRESS__)
  // Under the sanitizer a step of this drive times out and the dialog's call is then never
  // finished, which hangs the program; it runs in the ordinary build until that is mended.
  GTEST_SKIP() << "hangs under the address sanitizer";
#endif
  // Siblings on both sides of where the new folder lands, and the folder above the start.
  fs::create_directories(root / "a" / "b" / "Aaa");
  fs::create_directories(root / "a" / "b" / "Zzz");
  const auto before_a = folder_names(root / "a");
  enum class End { Tab, Return, ClickElsewhere };
  for (const End how : {End::Tab, End::Return, End::ClickElsewhere}) {
    SCOPED_TRACE(static_cast<int>(how));
    const std::string name = "Named " + std::to_string(static_cast<int>(how));
    Buffer folder(512, u16((root / "a" / "b").string()));
    auto call = open(folder, 0x08);
    ASSERT_TRUE(folder_new());
    ASSERT_TRUE(wait_for_editor());
    QString typed;
    ASSERT_TRUE(folder_editor(&typed));
    EXPECT_EQ(typed, "New Folder");
    if (how == End::ClickElsewhere) {
      ASSERT_TRUE(folder_type_name(QString::fromStdString(name), Qt::Key_End));
      ASSERT_TRUE(folder_focus_edit_box());
    } else {
      ASSERT_TRUE(folder_type_name(QString::fromStdString(name),
                                   how == End::Tab ? Qt::Key_Tab : Qt::Key_Return));
    }
    // The name is committed and no editor has moved on to another row: what is typed next
    // renames nothing.
    for (int i = 0; i < 100 && folder_editor(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(folder_editor());
    EXPECT_FALSE(folder_type_name("Lost", Qt::Key_Return));
    FolderView v;
    ASSERT_TRUE(view_folder_browser(v));
    EXPECT_EQ(v.current, qs(root / "a" / "b" / name));
    EXPECT_EQ(v.edit, qs(root / "a" / "b" / name));
    // Neither F2 nor any other key renames the folder just named once its editor is closed.
    ASSERT_TRUE(folder_tree_key(QString(), Qt::Key_F2));
    EXPECT_FALSE(folder_editor());
    ASSERT_TRUE(folder_accept());
    EXPECT_EQ(finish_call(call), 1);
    EXPECT_EQ(u8(folder.text()), (root / "a" / "b" / name).string());
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / name));
    EXPECT_FALSE(fs::exists(root / "a" / "b" / "New Folder"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "Aaa"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / "Zzz"));
    EXPECT_EQ(folder_names(root / "a"), before_a);
  }
}

TEST_F(FolderBrowser, NoKeyRenamesAnExistingFolder) {
  const auto before = folder_names(root / "a");
  for (const int32_t opt : {0x00, 0x08}) {
    for (const int key : {Qt::Key_F2, Qt::Key_Return, Qt::Key_Space, Qt::Key_X}) {
      SCOPED_TRACE(std::to_string(opt) + " key " + std::to_string(key));
      Buffer folder(512, u16((root / "a").string()));
      auto call = open(folder, opt);
      ASSERT_TRUE(folder_tree_key(qs(root / "a" / "b"), key));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(folder_editor());
      EXPECT_FALSE(folder_type_name("Renamed", Qt::Key_Return));
      // Return on the tree presses OK; anything else leaves the browser open.
      if (key != Qt::Key_Return) {
        ASSERT_TRUE(cancel_dialog());
      }
      finish_call(call);
      EXPECT_EQ(folder_names(root / "a"), before);
    }
  }
}

TEST_F(FolderBrowser, NoClickRenamesAnExistingFolder) {
  const auto before = folder_names(root / "a");
  for (const int32_t opt : {0x00, 0x08}) {
    SCOPED_TRACE(opt);
    Buffer folder(512, u16((root / "a").string()));
    auto call = open(folder, opt);
    ASSERT_TRUE(folder_select(qs(root / "a" / "b")));
    // A click on the selected row, then a double click, as edit triggers go.
    ASSERT_TRUE(folder_tree_double_click(qs(root / "a" / "b")));
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // past a delayed edit
    EXPECT_FALSE(folder_editor());
    EXPECT_FALSE(folder_type_name("Renamed", Qt::Key_Return));
    ASSERT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
    EXPECT_EQ(folder_names(root / "a"), before);
  }
}

TEST_F(FolderBrowser, EnterRightAfterNamingANewFolderReturnsItUnderItsNewName) {
  // Return in the editor and OK handled before the editor's queued commit has run: the path
  // returned must be the renamed folder, which exists.
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    const std::string name = "Fresh " + std::to_string(key);
    Buffer folder(512, u16((root / "a" / "b").string()));
    auto call = open(folder, 0x08);
    ASSERT_TRUE(folder_new());
    ASSERT_TRUE(wait_for_editor());
    // The model may drop the new row for a moment (a listing read before the folder was made);
    // the editor comes back with it.
    bool typed = false;
    for (int i = 0; i < 200 && !typed; ++i) {
      typed = folder_type_name(QString::fromStdString(name), key, true);
      if (!typed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(typed);
    ASSERT_EQ(finish_call(call), 1);
    const fs::path got = u8(folder.text());
    EXPECT_EQ(got, root / "a" / "b" / name);
    // Anything queued still runs on the GUI thread: give it the time, then look again.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(fs::is_directory(got));
    EXPECT_FALSE(fs::exists(root / "a" / "b" / "New Folder"));
  }
}

TEST_F(FolderBrowser, EnterInANameEditorThatCameBackWithItsRowOnlyCommitsTheName) {
  // The new folder's row dropped and brought back while its name is typed: the editor comes
  // back, and Enter there names the folder without pressing OK, even after a row elsewhere
  // went the same way (which takes the tree out of its editing state, the editor still open).
  fs::create_directories(root / "a" / "b" / "Aaa");
  fs::create_directories(root / "a" / "b" / "Zzz");
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(key);
    const std::string name = "Kept " + std::to_string(key);
    Buffer folder(512, u16((root / "a" / "b").string()));
    auto call = open(folder, 0x08);
    ASSERT_TRUE(folder_new());
    ASSERT_TRUE(wait_for_editor());
    EXPECT_TRUE(folder_recreate_row(qs(root / "a" / "b" / "New Folder")));
    for (int i = 0; i < 200 && !folder_editor(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(folder_recreate_row(qs(root / "a" / "b" / "Aaa")));
    bool typed = false;
    for (int i = 0; i < 200 && !typed; ++i) {
      typed = folder_type_name(QString::fromStdString(name), key);
      if (!typed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(typed) << "the name editor did not come back with its row";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout)
        << "Enter in the name editor pressed OK";
    FolderView v;
    if (view_folder_browser(v)) {
      EXPECT_EQ(v.current, qs(root / "a" / "b" / name));
      EXPECT_FALSE(folder_editor());
      EXPECT_TRUE(cancel_dialog());
    }
    finish_call(call);
    EXPECT_TRUE(fs::is_directory(root / "a" / "b" / name));
    EXPECT_FALSE(fs::exists(root / "a" / "b" / "New Folder"));
  }
}

TEST_F(FolderBrowser, AFolderThatVanishesWhileOpenIsNotReturned) {
  for (const int32_t opt : {0x00, 0x08}) {
    SCOPED_TRACE(opt);
    fs::create_directories(root / "brief");
    Buffer folder(512, u16((root / "brief").string()));
    auto call = open(folder, opt);
    fs::remove(root / "brief");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The tree may notice and move the selection to a neighbour that exists.
    FolderView v;
    ASSERT_TRUE(view_folder_browser(v));
    const bool moved = v.current != qs(root / "brief");
    ASSERT_TRUE(folder_accept());
    if (!moved && (opt & 0x08)) {
      // With validation the vanished name is offered for making again; No keeps it gone.
      ASSERT_TRUE(answer(false));
      ASSERT_TRUE(cancel_dialog());
    }
    const int32_t r = finish_call(call);
    EXPECT_FALSE(fs::exists(root / "brief"));
    if (moved) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(folder.text(), v.current.toStdU16String());
      EXPECT_TRUE(fs::is_directory(u8(folder.text())));
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(u8(folder.text()), (root / "brief").string());
    }
  }
}

TEST_F(FolderBrowser, TheDocumentsFolderIsMadeOnlyWhenAsked) {
  fs::remove(docs);
  for (const int32_t opt : {0x00, 0x01}) {
    SCOPED_TRACE(opt);
    Buffer folder(512);
    auto call = open(folder, opt);
    FolderView v;
    ASSERT_TRUE(view_folder_browser(v));
    // Missing and not made: its nearest existing folder, the home folder.
    EXPECT_EQ(v.current, qs(opt ? docs : home));
    EXPECT_EQ(fs::is_directory(docs), opt == 0x01);
    ASSERT_TRUE(cancel_dialog());
    EXPECT_EQ(finish_call(call), 0);
  }
}

TEST_F(FolderBrowser, ADocumentsFolderThatCannotBeMadeFallsBackToWhatExists) {
  // Nobody, not even root, makes a folder below a plain file.
  std::ofstream(root / "plain") << "x";
  setenv("HOME", (root / "plain" / "home").c_str(), 1);
  Buffer folder(512);
  auto call = open(folder, 0x01);
  FolderView v;
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.current, qs(root));
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
  EXPECT_EQ(u8(folder.text()), root.string());
}

TEST_F(FolderBrowser, TheDocumentsFolderComesFromTheUserDirsFile) {
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Papers");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  Buffer folder(512);
  auto call = open(folder, 0);
  FolderView v;
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.current, qs(home / "Papers"));
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST_F(FolderBrowser, SpecialFilesNeverBlockTheWindow) {
  // /proc holds files whose reads block (the kernel log); listing must not read them.
  Buffer folder(512, u"/proc");
  auto call = open(folder, 0x04);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  FolderView v;
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.current, "/proc");
  ASSERT_TRUE(folder_select("/proc/kmsg"));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_TRUE(view_folder_browser(v));
  ASSERT_TRUE(cancel_dialog());
  EXPECT_EQ(finish_call(call), 0);
}

}  // namespace
}  // namespace kx::test
