// The nearest existing folder, the browser's start, and the documents folder, as tables.
#include "folder_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "utf.h"

namespace kx::orvex::dialogs {
namespace {

namespace fs = std::filesystem;
using platform::utf16_to_utf8;
using platform::utf8_to_utf16;

// Each test gets a fresh directory under /tmp holding the folder a/b and the file a/f.txt, and
// runs with it as the current folder, so relative inputs such as "./a/b" meet the same tree as the
// absolute ones. The current folder belongs to the whole process, which is why the old one is kept
// and put back.
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kx_paths_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root / "a" / "b");
    std::ofstream(root / "a" / "f.txt") << "x";
    old_cwd = fs::current_path();
    fs::current_path(root);
  }
  // Leaves the tree before deleting it; otherwise the process would be left in a removed folder
  // and a later fs::current_path() would fail.
  void TearDown() override {
    fs::current_path(old_cwd);
    fs::remove_all(root);
  }
  std::string r(const std::string &rest) const { return root.string() + rest; }

  fs::path root;
  fs::path old_cwd;
};

// A relative input gives a relative answer, and an empty answer means that no existing folder was
// found. In "./a/missing/../b" the missing level is met as it stands, so the cut lands on "./a",
// while the absolute form resolves to a/b first.
TEST_F(Tree, NearestFolderCutsBackToWhatExists) {
  const struct {
    std::string in, want;
  } cases[] = {
      {r("/a/b"), r("/a/b")},
      {r("/a/b/"), r("/a/b")},                  // one trailing separator
      {"  " + r("/a/b") + "/  ", r("/a/b")},    // blanks around it
      {r("/a/./b/../b"), r("/a/b")},            // canonical
      {r("/a/f.txt"), r("/a")},                 // a file: its folder
      {r("/a/f.txt/x"), r("/a")},               // below a file
      {r("/a/missing/deeper/still"), r("/a")},  // several missing levels
      {r("/a/missing/../b"), r("/a/b")},        // canonicalised before looking
      {"./a/missing/../b", "./a"},              // '.' start: not canonicalised
      {"./a/b", "./a/b"},
      {"a/b", "a/b"},              // relative to the current folder
      {"missing/x", ""},           // nothing of it exists
      {"/kx_no_such_top/x", "/"},  // the root always exists
      {"/", "/"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(utf16_to_utf8(nearest_folder(utf8_to_utf16(c.in))), c.want) << "[" << c.in << "]";
  }
}

TEST_F(Tree, StrWfolderWorksInPlaceAndNeverGrowsThePath) {
  std::u16string path = utf8_to_utf16(r("/a/b/missing/x.txt"));
  std::vector<char16_t> buf(path.begin(), path.end());
  // The iterator range of a u16string leaves out its terminator, so it is added by hand.
  buf.push_back(0);
  str_wfolder(buf.data(), buf.data());
  EXPECT_EQ(utf16_to_utf8(buf.data()), r("/a/b"));

  // Into another buffer exactly the size of the path.
  std::vector<char16_t> out(path.size() + 1 + 4, u'#');
  str_wfolder(out.data(), utf8_to_utf16(r("/a/f.txt")).c_str());
  EXPECT_EQ(utf16_to_utf8(out.data()), r("/a"));
  str_wfolder(out.data(), nullptr);
  EXPECT_EQ(out[0], 0);
}

// Asking to keep the file matters only if it exists: nope.txt falls back to its folder even with
// keep_file set.
TEST_F(Tree, BrowseStartKeepsAFileOnlyWhenAsked) {
  const struct {
    std::string in;
    bool keep_file;
    std::string want;
  } cases[] = {
      {r("/a/f.txt"), false, r("/a")},  {r("/a/f.txt"), true, r("/a/f.txt")},
      {r("/a/b/"), true, r("/a/b")},    {r("/a/nope.txt"), true, r("/a")},
      {"./a/f.txt", true, "./a/f.txt"}, {"missing", true, ""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(utf16_to_utf8(browse_start(utf8_to_utf16(c.in), c.keep_file)), c.want)
        << c.in << " keep " << c.keep_file;
  }
}

// When several lines assign the folder, the last one wins.
TEST(DocumentsFolder, ReadFromTheUserDirsText) {
  const struct {
    const char *text;
    const char *want;
  } cases[] = {
      {"", "/home/u/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/u/Docs"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       "/home/u/Dokumente"},
      {"  XDG_DOCUMENTS_DIR=\"/srv/papers\"\r\n", "/srv/papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", "/home/u"},
      {"XDG_DOCUMENTS_DIR=\"relative/path\"\n", "/home/u/Documents"},  // invalid value
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n", "/home/u/Documents"},      // not $HOME
      {"#XDG_DOCUMENTS_DIR=\"$HOME/x\"\n", "/home/u/Documents"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/u/b"},
  };
  for (const auto &c : cases) EXPECT_EQ(documents_folder_from(c.text, "/home/u"), c.want) << c.text;
}

// The capacity of 5 counts the terminator: five characters need six units and are refused, four
// just fit. The sixth unit lies outside that capacity and shows any write past it.
TEST(CopyFitting, RefusesWhatDoesNotFitAndLeavesTheBuffer) {
  char16_t buf[6] = {u'k', u'e', u'e', u'p', 0, u'#'};
  EXPECT_FALSE(copy_fitting(buf, 5, u"12345"));
  EXPECT_EQ(std::u16string(buf), u"keep");
  EXPECT_TRUE(copy_fitting(buf, 5, u"1234"));
  EXPECT_EQ(std::u16string(buf), u"1234");
  EXPECT_EQ(buf[5], u'#');
}

}  // namespace
}  // namespace kx::orvex::dialogs
