// The folder browser driven offscreen: its initial selection, the edit box, typed names, the
// create-folder question, the new-folder button, and folders that vanish while it is open.
#include <fstream>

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
      {"kx_no_such_folder", 0, fs::path()},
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

TEST_F(FolderBrowser, AMissingTypedNameAsksToCreateItAndStaysOpenEitherWay) {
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
  EXPECT_TRUE(fs::is_directory(root / "a" / "made"));
  // Yes made and selected it; the browser is still open.
  ASSERT_TRUE(view_folder_browser(v));
  EXPECT_EQ(v.current, qs(root / "a" / "made"));
  EXPECT_EQ(v.edit, qs(root / "a" / "made"));
  ASSERT_TRUE(folder_accept());
  EXPECT_EQ(finish_call(call), 1);
  EXPECT_EQ(u8(folder.text()), (root / "a" / "made").string());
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
