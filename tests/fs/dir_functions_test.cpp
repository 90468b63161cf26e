// _getcwd, _searchenv and _getmodulefilename at the edge of the shared path buffer, and the
// errno each hands to the host.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "fs_functions.h"
#include "fs_test_support.h"
#include "utf.h"

namespace kx::fs {
namespace {

using test::TempFolder;
using test::vs;
namespace stdfs = std::filesystem;

// Real folders with lengths on both sides of the buffer limit are built and handed to the path
// functions, and their outputs are compared along with the errno the host sees. Lengths count
// UTF-16 units rather than bytes. Outputs start out stale or nonzero where a failure must clear
// them. The working directory belongs to the whole process, so the tests that change it put the
// old one back at their end.
size_t chars(const std::string &s) { return platform::utf8_to_utf16(s).size(); }

// A folder whose path is exactly `length` UTF-16 characters long, made of nested parts.
std::string folder_of_length(const std::string &start, size_t length) {
  std::string path = start;
  ::mkdir(path.c_str(), 0755);
  while (chars(path) < length) {
    // One unit is set aside for the separator: with 50 units to go, part is 49 and the slash makes
    // 50. The cap of 200 keeps each name within the usual 255-byte limit of a file system.
    const size_t part = std::min<size_t>(200, length - chars(path) - 1);
    path += '/';
    // A part has at least one character, since an empty one would name no new folder.
    path.append(std::max<size_t>(part, 1), 'd');
    ::mkdir(path.c_str(), 0755);
  }
  return path;
}

TEST(Getcwd, FailsWithErangeFrom1023Characters) {
  TempFolder tmp;
  const stdfs::path old = stdfs::current_path();
  const struct {
    size_t length;
    int result;
  } cases[] = {{1022, 0}, {1023, ERANGE}, {2000, ERANGE}};
  for (const auto &c : cases) {
    const std::string folder =
        folder_of_length(tmp.path() + "/" + std::to_string(c.length), c.length);
    // The cases differ by a single unit at the limit, so a folder of slightly wrong length would
    // test the other side.
    ASSERT_EQ(chars(folder), c.length);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    test::reset_host_errno();
    std::string out = "stale";
    EXPECT_EQ(fs_getcwd(vs(out)), c.result) << c.length;
    EXPECT_EQ(out, c.result == 0 ? folder : "") << c.length;
    EXPECT_EQ(test::host_errno(), c.result) << c.length;
  }
  stdfs::current_path(old);
}

TEST(Getcwd, RemovedWorkingDirectoryIsReported) {
  TempFolder tmp;
  const stdfs::path old = stdfs::current_path();
  const std::string gone = tmp.path() + "/gone";
  ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  // Linux lets a process remove the directory it stands in; asking for its path then gives ENOENT.
  ASSERT_EQ(::rmdir(gone.c_str()), 0);
  test::reset_host_errno();
  std::string out = "stale";
  EXPECT_EQ(fs_getcwd(vs(out)), ENOENT);
  EXPECT_EQ(out, "");
  EXPECT_EQ(test::host_errno(), ENOENT);
  stdfs::current_path(old);
}

TEST(Searchenv, AHitTooLongForTheBufferIsRefused) {
  TempFolder tmp;
  const std::string fits = folder_of_length(tmp.path() + "/a", 1000);
  // "/target" adds 7 units, so the hits are 1007 and 1107 units long, one on each side of the
  // limit.
  const std::string too_long = folder_of_length(tmp.path() + "/b", 1100);
  for (const std::string &f : {fits, too_long}) {
    const int fd = ::open((f + "/target").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const struct {
    std::string list;
    std::string found;
    int err;
  } cases[] = {
      {fits, fits + "/target", 0},
      {too_long, "", ENAMETOOLONG},
      {tmp.path(), "", 0},  // not found: no error
  };
  // A hit that is too long sets an error, while no hit at all leaves errno at 0; both give an
  // empty string.
  for (const auto &c : cases) {
    ::setenv("KX_FS_TEST_LIST", c.list.c_str(), 1);
    test::reset_host_errno();
    std::string out = "stale";
    fs_searchenv(vs(std::string("target")), vs(std::string("KX_FS_TEST_LIST")), vs(out));
    EXPECT_EQ(out, c.found);
    EXPECT_EQ(test::host_errno(), c.err);
  }
  ::unsetenv("KX_FS_TEST_LIST");
}

TEST(Stat, FailureClearsEveryOutputAndReports) {
  uint16_t mode = 1;
  uint64_t size = 1;
  int64_t a = 1, m = 1, c = 1;
  test::reset_host_errno();
  EXPECT_EQ(fs_stat(vs(std::string("/no such/file")), &mode, &size, &a, &m, &c), -1);
  EXPECT_EQ(test::host_errno(), ENOENT);
  // Each output started at 1, so a single one left untouched makes the sum nonzero.
  EXPECT_EQ(mode + size + a + m + c, 0u);
  EXPECT_EQ(fs_stat(vs(std::string("/")), &mode, &size, &a, &m, &c), 0);
  // The mask keeps the file type bits of the mode, and 0x4000 is the directory type.
  EXPECT_EQ(mode & 0xF000, 0x4000);
  EXPECT_GT(m, 0);
}

TEST(Getmodulefilename, NamesTheTestProgram) {
  std::string out;
  fs_getmodulefilename(vs(out));
  EXPECT_EQ(stdfs::path(out).filename(), "fs_plugin_tests");
  // equivalent compares the files themselves, so the symbolic link in /proc need not match as
  // text.
  EXPECT_TRUE(stdfs::equivalent(out, "/proc/self/exe"));
}

}  // namespace
}  // namespace kx::fs
