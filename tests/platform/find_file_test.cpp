// The directory search and its wildcards, on a folder of awkward names.
#include "find_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "file_attributes.h"
#include "utf.h"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

std::u16string u(const std::string &s) { return utf8_to_utf16(s); }

TEST(WildcardMatch, Table) {
  const struct {
    const char *pattern;
    const char *name;
    bool match;
  } cases[] = {
      {"*", "anything", true},
      {"*", "", true},
      {"*.txt", "a.txt", true},
      {"*.txt", "a.txt.bak", false},
      {"*.txt", "a.TXT", false},  // case-sensitive
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"?.txt", "ü.txt", true},
      {"?.txt", "😀.txt", true},  // one character, two UTF-16 units
      {"??.txt", "😀.txt", false},
      {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},
      {"*a", "banana", true},
      {"*ana*", "banana", true},
      {"a**", "a", true},
      {"plain", "plain", true},
      {"plain", "plainer", false},
      {"a*b?c", "a*b?c", true},  // wildcard characters in a name match themselves too
      {"*.*", "README", true},   // a final ".*" also matches no extension
      {"*.*", "a.b", true},
      {"a.*", "a", true},
      {"a.*", "ab", false},
      {"*.*", ".hidden", true},
      {"", "", true},
      {"", "a", false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(wildcard_match(u(c.pattern), u(c.name)), c.match) << c.pattern << " vs " << c.name;
  }
}

TEST(AttributesFromMode, Table) {
  const struct {
    mode_t mode;
    bool hidden;
    uint32_t attr;
  } cases[] = {
      {S_IFREG | 0644, false, kAttrNormal},
      {S_IFREG | 0444, false, kAttrReadOnly},
      {S_IFREG | 0644, true, kAttrHidden},
      {S_IFDIR | 0755, false, kAttrDirectory},
      {S_IFDIR | 0555, true, kAttrDirectory | kAttrReadOnly | kAttrHidden},
      {S_IFLNK | 0777, false, kAttrSymlink},
      {S_IFIFO | 0644, false, kAttrDevice},
      {S_IFSOCK | 0755, false, kAttrDevice},
      {S_IFCHR | 0666, false, kAttrDevice},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(attributes_from_mode(c.mode, c.hidden), c.attr) << std::oct << c.mode;
  }
}

TEST(IsHiddenName, DotNamesButNotDotAndDotDot) {
  EXPECT_TRUE(is_hidden_name(std::u16string_view(u".git")));
  EXPECT_TRUE(is_hidden_name(std::u16string_view(u"...")));
  EXPECT_FALSE(is_hidden_name(std::u16string_view(u".")));
  EXPECT_FALSE(is_hidden_name(std::u16string_view(u"..")));
  EXPECT_FALSE(is_hidden_name(std::u16string_view(u"a.b")));
  EXPECT_FALSE(is_hidden_name(std::u16string_view(u"")));
}

// A folder with names that trip up careless code.
class FolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kx find XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    touch("plain.txt", 0644);
    touch("with space.txt", 0644);
    touch("ümlaut.txt", 0644);
    touch("emoji😀.dat", 0644);
    touch(".hidden", 0644);
    touch("a*b?c", 0644);
    touch("readonly.txt", 0444);
    touch(std::string(255, 'n'), 0644);  // the longest name the system allows
    touch("bad\xff.bin", 0644);          // not UTF-8: delivered, not dropped
    fs::create_directory(root_ / "sub");
    fs::create_symlink(root_ / "missing target", root_ / "dangling");
    fs::create_directory_symlink(root_ / "sub", root_ / "link to sub");
    ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0644), 0);
  }
  void TearDown() override {
    for (const auto &e : fs::recursive_directory_iterator(root_)) {
      if (e.is_directory(ec_) && !e.is_symlink(ec_)) ::chmod(e.path().c_str(), 0755);
    }
    fs::remove_all(root_, ec_);
  }
  void touch(const std::string &name, mode_t mode) {
    const int fd = ::open((root_ / name).c_str(), O_CREAT | O_WRONLY, mode);
    ASSERT_GE(fd, 0) << name;
    ::close(fd);
    ::chmod((root_ / name).c_str(), mode);
  }
  // Every entry of a search as name -> attributes.
  std::map<std::string, uint32_t> list(const std::string &pattern) {
    std::map<std::string, uint32_t> out;
    FolderSearch search;
    FindData data;
    errno = 0;
    if (!search.first(u(root_.string() + "/" + pattern), data)) {
      EXPECT_EQ(errno, 0);
      return out;
    }
    do {
      EXPECT_EQ(data.name[data.name_length], u'\0');
      out[utf16_to_utf8(std::u16string_view(data.name, data.name_length))] = data.attributes;
    } while (search.next(data));
    EXPECT_EQ(errno, 0);
    return out;
  }
  fs::path root_;
  std::error_code ec_;
};

TEST_F(FolderFixture, ListsEveryEntryWithItsAttributes) {
  const auto all = list("*");
  const std::map<std::string, uint32_t> expected = {
      {".", kAttrDirectory},           {"..", kAttrDirectory},
      {"plain.txt", kAttrNormal},      {"with space.txt", kAttrNormal},
      {"ümlaut.txt", kAttrNormal},     {"emoji😀.dat", kAttrNormal},
      {".hidden", kAttrHidden},        {"a*b?c", kAttrNormal},
      {"readonly.txt", kAttrReadOnly}, {std::string(255, 'n'), kAttrNormal},
      {"sub", kAttrDirectory},         {"dangling", kAttrSymlink},
      {"link to sub", kAttrSymlink},   {"fifo", kAttrDevice},
      {"bad\uFFFD.bin", kAttrNormal},
  };
  EXPECT_EQ(all.size(), expected.size());
  for (const auto &[name, attr] : expected) {
    ASSERT_TRUE(all.count(name)) << name;
    // The folder's own mode depends on the umask; only its type bit is certain.
    if (name == "." || name == "..") {
      EXPECT_TRUE(all.at(name) & kAttrDirectory);
    } else {
      EXPECT_EQ(all.at(name), attr) << name;
    }
  }
}

TEST_F(FolderFixture, PatternRestrictsTheEntries) {
  const struct {
    const char *pattern;
    std::vector<std::string> names;
  } cases[] = {
      {"*.txt", {"plain.txt", "readonly.txt", "with space.txt", "ümlaut.txt"}},
      {"?mlaut.txt", {"ümlaut.txt"}},  // 'ü' is one character
      {"umlaut.*", {}},
      {"ümlaut.*", {"ümlaut.txt"}},
      {"*😀*", {"emoji😀.dat"}},
      {"a*b?c", {"a*b?c"}},
      {"with space.txt", {"with space.txt"}},
      {"nothing*", {}},
      {"s?b", {"sub"}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> got;
    for (const auto &[name, attr] : list(c.pattern)) got.push_back(name);
    std::vector<std::string> want = c.names;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.pattern;
  }
}

TEST_F(FolderFixture, MissingFolderOrEmptyPatternFails) {
  FolderSearch search;
  FindData data;
  EXPECT_FALSE(search.first(u(root_.string() + "/no such/*"), data));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(search.is_open());
  EXPECT_FALSE(search.first(u(root_.string() + "/"), data));
  EXPECT_FALSE(search.is_open());
  EXPECT_FALSE(search.next(data));  // no search running
}

TEST_F(FolderFixture, FolderIsTheSearchPathWithoutThePattern) {
  FolderSearch search;
  FindData data;
  ASSERT_TRUE(search.first(u(root_.string() + "/sub/*"), data));
  EXPECT_EQ(search.folder(), u((root_ / "sub").string()));
  ASSERT_TRUE(search.first(u("/*"), data));
  EXPECT_EQ(search.folder(), u"/");
}

TEST_F(FolderFixture, UnreadableFolders) {
  const fs::path locked = root_ / "locked";
  fs::create_directory(locked);
  touch("locked/inside", 0644);
  ::chmod(locked.c_str(), 0);
  // Root reads through permission bits; then there is nothing to refuse.
  DIR *probe = ::opendir(locked.c_str());
  const bool privileged = probe != nullptr;
  if (probe) ::closedir(probe);
  FolderSearch search;
  FindData data;
  errno = 0;
  if (privileged) {
    EXPECT_TRUE(search.first(u(locked.string() + "/inside"), data));
  } else {
    EXPECT_FALSE(search.first(u(locked.string() + "/*"), data));
    EXPECT_EQ(errno, EACCES);
  }
  // Listable but not enterable: names come through, with the type readdir saw.
  ::chmod(locked.c_str(), 0444);
  ASSERT_TRUE(search.first(u(locked.string() + "/inside"), data));
  EXPECT_NE(data.attributes, 0u);
  EXPECT_FALSE(data.attributes & kAttrDirectory);
}

TEST(FileAttributes, FollowsLinksOnlyWhenAsked) {
  char tmpl[] = "/tmp/kx attr XXXXXX";
  ASSERT_NE(::mkdtemp(tmpl), nullptr);
  const fs::path root = tmpl;
  fs::create_directory(root / ".d");
  fs::create_directory_symlink(root / ".d", root / "l");
  EXPECT_EQ(*file_attributes(u((root / "l").string()), true), kAttrDirectory);
  EXPECT_EQ(*file_attributes(u((root / "l").string()), false), kAttrSymlink);
  EXPECT_TRUE(*file_attributes(u((root / ".d").string() + "/"), false) & kAttrHidden);
  errno = 0;
  EXPECT_FALSE(file_attributes(u((root / "none").string()), true).has_value());
  EXPECT_EQ(errno, ENOENT);
  fs::remove_all(root);
}

}  // namespace
}  // namespace kx::platform
