// folder_open/folder_read/folder_close from C++: buffer limits, errno and odd folders.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fs_functions.h"
#include "fs_test_support.h"

namespace kx::fs {
namespace {

using test::TempFolder;
using test::vs;
namespace stdfs = std::filesystem;

// Takes folder search handles through their whole life: folder_open, folder_read until it returns
// 0, then folder_close. list does this in one go and sorts the result by path, so the tests do not
// depend on the order in which a folder is read. The attributes returned by folder_read double as
// the end mark, which is why a found entry must have a nonzero value. Tests of errors set errno to
// 0 first, so that a leftover value cannot pass for a new one.
void touch(const std::string &path) {
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0) << path;
  ::close(fd);
}

struct Entry {
  std::string path;
  uint32_t attributes;
  // Orders by path alone; the attributes play no part.
  bool operator<(const Entry &o) const { return path < o.path; }
};

// Reads a handle to its end; checks that the end stays the end.
std::vector<Entry> read_all(void *h) {
  std::vector<Entry> out;
  std::string s = "stale";
  while (uint32_t attr = folder_read(h, vs(s))) out.push_back({s, attr});
  EXPECT_EQ(s, "");
  s = "stale";
  // Reading past the end must give 0 and clear the string again, not start the search over.
  EXPECT_EQ(folder_read(h, vs(s)), 0u);
  EXPECT_EQ(s, "");
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Entry> list(const std::string &folder, const std::string &pattern) {
  void *h = folder_open(vs(folder), vs(pattern));
  EXPECT_NE(h, nullptr) << folder << " / " << pattern << " errno " << errno;
  // EXPECT_NE does not stop the function, so a failed open has to return before the null handle is
  // read.
  if (h == nullptr) return {};
  std::vector<Entry> out = read_all(h);
  folder_close(h);
  return out;
}

TEST(FolderOpen, RefusesBadFolders) {
  TempFolder tmp;
  touch(tmp.path() + "/plain");
  const std::string too_long(40000, 'x');
  const struct {
    std::string folder;
    int err;
  } cases[] = {
      {"", ENOTDIR},
      {"    ", ENOTDIR},
      {tmp.path() + "/plain", ENOTDIR},
      {tmp.path() + "/missing", ENOENT},
      {tmp.path() + "/plain/below", ENOENT},
      {"/" + too_long, ENAMETOOLONG},
  };
  // Blanks alone count as an empty folder and give ENOTDIR. A path below a plain file must give
  // ENOENT, although a plain system call reports ENOTDIR for it.
  for (const auto &c : cases) {
    errno = 0;
    // The label is cut to 80 characters because one case has a path of 40001.
    EXPECT_EQ(folder_open(vs(c.folder), vs(std::string("*"))), nullptr) << c.folder.substr(0, 80);
    EXPECT_EQ(errno, c.err) << c.folder.substr(0, 80);
  }
}

TEST(FolderOpen, AcceptsBlanksTrailingSeparatorAndLinks) {
  TempFolder tmp;
  stdfs::create_directory(tmp.path() + "/d");
  touch(tmp.path() + "/d/x");
  stdfs::create_directory_symlink(tmp.path() + "/d", tmp.path() + "/link");
  const std::vector<Entry> want = {{tmp.path() + "/d/x", 0x80}};
  // The link is kept in the entry paths: they start with /link although the file lies in /d.
  const std::vector<Entry> via_link = {{tmp.path() + "/link/x", 0x80}};
  // Outer blanks, "/./" and doubled or trailing slashes must all vanish, so that the three
  // spellings give the same entry path.
  for (const std::string &f :
       {"  " + tmp.path() + "/d/  ", tmp.path() + "/./d//", tmp.path() + "/d"}) {
    const auto got = list(f, "*");
    ASSERT_EQ(got.size(), 1u) << f;
    EXPECT_EQ(got[0].path, want[0].path) << f;
  }
  const auto got = list(tmp.path() + "/link", "*");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, via_link[0].path);
}

TEST(FolderRead, NullHandle) {
  std::string s = "stale";
  errno = 0;
  EXPECT_EQ(folder_read(nullptr, vs(s)), 0u);
  EXPECT_EQ(errno, EFAULT);
  EXPECT_EQ(s, "");
  errno = 0;
  // Closing returns nothing, so errno is the only sign that the null handle was refused.
  folder_close(nullptr);
  EXPECT_EQ(errno, EFAULT);
}

TEST(FolderRead, LongEntryPathsComeThroughWhole) {
  TempFolder tmp;
  // A folder path far beyond 260 characters, then the longest name the system allows.
  std::string folder = tmp.path();
  for (int i = 0; i < 12; ++i) {
    // Each level has its own letter, so a lost or swapped level would show in the comparison.
    folder += "/" + std::string(200, static_cast<char>('a' + i));
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  }
  const std::string name = std::string(250, 'z') + ".txt";
  touch(folder + "/" + name);
  const auto got = list(folder, "*.txt");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, folder + "/" + name);
  // Twelve levels of 201 characters make 2412, and the slash and the 254-character name bring
  // 2667, before the temporary folder's own path is counted.
  EXPECT_GT(got[0].path.size(), 2600u);
}

TEST(FolderRead, PatternWithAFolderNamesEntriesWhereTheyAre) {
  TempFolder tmp;
  stdfs::create_directory(tmp.path() + "/sub");
  touch(tmp.path() + "/sub/one.txt");
  touch(tmp.path() + "/two.txt");
  // The folder part of the pattern becomes part of the entry path, while the wildcard applies to
  // the last part only.
  const auto below = list(tmp.path(), "sub/*.txt");
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0].path, tmp.path() + "/sub/one.txt");
  const auto above = list(tmp.path() + "/sub", "../*.txt");
  ASSERT_EQ(above.size(), 1u);
  // The ".." is folded away: the path reads /two.txt and not /sub/../two.txt.
  EXPECT_EQ(above[0].path, tmp.path() + "/two.txt");
}

TEST(FolderRead, EmptyPatternListsEverything) {
  TempFolder tmp;
  touch(tmp.path() + "/a");
  touch(tmp.path() + "/.b");
  const auto got = list(tmp.path(), "");
  ASSERT_EQ(got.size(), 2u);
  // A dot sorts before a letter, so .b comes first. It carries 0x02, where the ordinary file in
  // the link test expects 0x80.
  EXPECT_EQ(got[0].path, tmp.path() + "/.b");
  EXPECT_EQ(got[0].attributes, 0x02u);
}

TEST(FolderRead, RootFolderHasNoDoubleSeparator) {
  void *h = folder_open(vs(std::string("/")), vs(std::string("*")));
  ASSERT_NE(h, nullptr);
  std::string s;
  ASSERT_NE(folder_read(h, vs(s)), 0u);
  // In "/name" the last slash is at index 0; "//name" would put it at 1.
  EXPECT_EQ(s.rfind('/'), 0u) << s;
  folder_close(h);  // in the middle of a search
}

TEST(FolderRead, RelativeFolderIsResolvedAtOpen) {
  TempFolder tmp;
  stdfs::create_directories(tmp.path() + "/one/sub");
  stdfs::create_directories(tmp.path() + "/two/sub");
  touch(tmp.path() + "/one/sub/mine");
  const stdfs::path old = stdfs::current_path();
  stdfs::current_path(tmp.path() + "/one");
  void *h = folder_open(vs(std::string("sub")), vs(std::string("*")));
  // The folder changes between open and read. /two/sub is empty, so a name resolved only at read
  // time would give no entries.
  stdfs::current_path(tmp.path() + "/two");
  ASSERT_NE(h, nullptr);
  const auto got = read_all(h);
  folder_close(h);
  // Put back before the size check, as a failed ASSERT would leave the test at once.
  stdfs::current_path(old);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, tmp.path() + "/one/sub/mine");
}

TEST(FolderRead, UnreadableFolderEndsAtOnceWithItsReason) {
  TempFolder tmp;
  const std::string locked = tmp.path() + "/locked";
  stdfs::create_directory(locked);
  touch(locked + "/inside");
  ::chmod(locked.c_str(), 0);
  void *h = folder_open(vs(locked), vs(std::string("*")));
  ASSERT_NE(h, nullptr);  // it is a folder; reading it is another matter
  std::string s;
  errno = 0;
  const uint32_t attr = folder_read(h, vs(s));
  // access tells whether this user is stopped by the permission bits at all; root usually is not,
  // and then the file inside is listed.
  if (::access(locked.c_str(), R_OK) == 0) {
    EXPECT_EQ(attr, 0x80u);  // privileged: permission bits do not stop reads
  } else {
    EXPECT_EQ(attr, 0u);
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(s, "");
    errno = 0;
    // The reason is given once: the next read is a plain end that leaves errno alone.
    EXPECT_EQ(folder_read(h, vs(s)), 0u);
    EXPECT_EQ(errno, 0);
  }
  folder_close(h);
}

TEST(FolderRead, ManyHandlesAtOnce) {
  TempFolder tmp;
  for (int i = 0; i < 5; ++i) touch(tmp.path() + "/f" + std::to_string(i));
  std::vector<void *> handles;
  for (int i = 0; i < 64; ++i) {
    // "f?" matches f0 to f4, so each of the 64 handles has the same five entries to deliver.
    handles.push_back(folder_open(vs(tmp.path()), vs(std::string("f?"))));
    ASSERT_NE(handles.back(), nullptr);
  }
  // Interleaved reads do not disturb each other.
  std::vector<std::set<std::string>> seen(handles.size());
  // Five rounds deliver the five files and the sixth reads each handle's end.
  for (int round = 0; round < 6; ++round) {
    for (size_t i = 0; i < handles.size(); ++i) {
      std::string s;
      if (folder_read(handles[i], vs(s))) seen[i].insert(s);
    }
  }
  for (size_t i = 0; i < handles.size(); ++i) {
    // A set drops repeats, so an entry delivered twice in place of another would leave fewer than
    // five.
    EXPECT_EQ(seen[i].size(), 5u);
    folder_close(handles[i]);
  }
}

}  // namespace
}  // namespace kx::fs
