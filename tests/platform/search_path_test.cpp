// The search along a variable's folder list, the executable's path and the wide status call.
#include "search_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "path_ops.h"
#include "utf.h"
#include "wide_file_ops.h"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

// Checks the folder search, the executable's path, the status call and the directory calls against
// real files. The fixture builds a fresh temporary tree for each test and makes its "cwd" folder
// the current directory, so a file there can be found without any list. Since the current
// directory and the environment belong to the whole process, TearDown puts both back before it
// deletes the tree.
std::u16string u(const std::string &s) { return utf8_to_utf16(s); }

class SearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp puts the chosen name over the six X characters. The spaces
    // here and the "ö" below take such characters through each conversion.
    char tmpl[] = "/tmp/kx search XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directories(root_ / "one");
    fs::create_directories(root_ / "twö");
    fs::create_directories(root_ / "cwd");
    std::ofstream(root_ / "twö" / "tool.sh") << "x";
    std::ofstream(root_ / "one" / "both") << "x";
    std::ofstream(root_ / "twö" / "both") << "x";
    std::ofstream(root_ / "cwd" / "here.txt") << "x";
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "cwd");
  }
  void TearDown() override {
    // Leaves the tree first, so that the process is not left in a deleted directory.
    fs::current_path(old_cwd_);
    ::unsetenv("KX_SEARCH_TEST");
    fs::remove_all(root_);
  }
  fs::path root_, old_cwd_;
};

TEST_F(SearchFixture, FindsAlongTheList) {
  // The list opens with an empty entry, then names a missing folder that must be passed over. Its
  // last entry ends in "/", yet the path expected from it has a single separator before the file
  // name.
  std::string list = ":";
  list += (root_ / "missing").string();
  list += ":";
  list += (root_ / "one").string();
  list += ":";
  list += (root_ / "twö").string();
  list += "/";
  ::setenv("KX_SEARCH_TEST", list.c_str(), 1);
  const struct {
    const char *file;
    std::string found;  // empty: not found
  } cases[] = {
      {"tool.sh", (root_ / "twö" / "tool.sh").string()},
      {"both", (root_ / "one" / "both").string()},  // first folder wins
      {"here.txt", (root_ / "cwd" / "here.txt").string()},
      {"nowhere", ""},
      {"", ""},
  };
  for (const auto &c : cases) {
    // Cleared for each row, so that a value left by an earlier call cannot fail the check below.
    errno = 0;
    const auto r = search_env(u(c.file), u"KX_SEARCH_TEST");
    EXPECT_EQ(errno, 0) << "a miss is not an error";
    if (c.found.empty()) {
      EXPECT_FALSE(r.has_value()) << c.file;
    } else {
      ASSERT_TRUE(r.has_value()) << c.file;
      EXPECT_EQ(utf16_to_utf8(*r), c.found) << c.file;
    }
  }
}

// Nothing sets the variable here, so here.txt can come only from the current directory. An empty
// variable name also gives no folders to search.
TEST_F(SearchFixture, UnsetVariableSearchesOnlyTheCurrentDirectory) {
  EXPECT_TRUE(search_env(u"here.txt", u"KX_SEARCH_TEST").has_value());
  EXPECT_FALSE(search_env(u"tool.sh", u"KX_SEARCH_TEST").has_value());
  EXPECT_FALSE(search_env(u"tool.sh", u"").has_value());
}

TEST(ExecutablePath, NamesThisProgram) {
  const std::u16string path = executable_path();
  ASSERT_FALSE(path_is_relative(path));
  struct stat a {
  }, b{};
  ASSERT_EQ(::stat(utf16_to_utf8(path).c_str(), &a), 0);
  ASSERT_EQ(::stat("/proc/self/exe", &b), 0);
  // Inode numbers are unique only within one device, so both fields must match to prove that the
  // two paths lead to the same file.
  EXPECT_EQ(a.st_ino, b.st_ino);
  EXPECT_EQ(a.st_dev, b.st_dev);
}

TEST_F(SearchFixture, FileStatus) {
  FileStatus st;
  ASSERT_EQ(file_status(u((root_ / "one" / "both").string()), st), 0);
  // The mask 0xF000 keeps the file type bits of the mode: 0x8000 is a regular file, 0x4000 a
  // directory.
  EXPECT_EQ(st.mode & 0xF000, 0x8000);
  EXPECT_EQ(st.size, 1u);
  EXPECT_GT(st.modify_time, 1600000000);
  ASSERT_EQ(file_status(u((root_ / "twö").string()), st), 0);
  EXPECT_EQ(st.mode & 0xF000, 0x4000);
  errno = 0;
  EXPECT_EQ(file_status(u((root_ / "gone").string()), st), -1);
  EXPECT_EQ(errno, ENOENT);
  // st still held the directory's values from the call before, so zeros here show that a failed
  // call clears the record.
  EXPECT_EQ(st.mode, 0);
  EXPECT_EQ(st.modify_time, 0);
}

TEST_F(SearchFixture, DirectoryFunctionsReportErrno) {
  const std::u16string made = u((root_ / "new ü").string());
  EXPECT_EQ(make_directory(made), 0);
  errno = 0;
  EXPECT_EQ(make_directory(made), -1);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(change_directory(made), 0);
  EXPECT_EQ(*current_directory(), made);
  // Steps back to the parent, so that the current directory is not the one removed next.
  EXPECT_EQ(change_directory(u".."), 0);
  EXPECT_EQ(remove_directory(made), 0);
  errno = 0;
  EXPECT_EQ(remove_directory(made), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace kx::platform
