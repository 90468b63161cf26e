// A disk that fills up while an archive is rewritten: the close (or the delete) must say so
// through errno, and the archive that was there must survive whole. The archive lives on a
// 2 MiB tmpfs when this process may mount one; otherwise a child process writes it under a
// file-size limit.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::AnyOf;
using ::testing::IsEmpty;

// Bytes deflate cannot shrink much.
std::string noise(size_t n, uint64_t seed) {
  std::string s(n, '\0');
  for (auto &c : s) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    c = static_cast<char>(seed);
  }
  return s;
}

class ZipFullDisk : public ZipTest {
 protected:
  void SetUp() override {
    ZipTest::SetUp();
    mounted_ = mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=2m,mode=0700") == 0;
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    ZipTest::TearDown();
  }

  // Runs fn with room for about free_bytes more on the archive's disk (or in any one file);
  // returns what fn returns (an errno value).
  int with_room(size_t free_bytes, const std::function<int()> &fn) {
    if (mounted_) {
      struct statvfs vfs;
      if (statvfs(dir_.c_str(), &vfs) != 0) return -1;
      const size_t avail = static_cast<size_t>(vfs.f_bavail) * vfs.f_frsize;
      if (avail > free_bytes) {
        std::ofstream filler(path("filler"), std::ios::binary);
        filler << std::string(avail - free_bytes, 'f');
      }
      const int r = fn();
      std::filesystem::remove(path("filler"));
      return r;
    }
    const pid_t pid = fork();
    if (pid == 0) {
      signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      const rlimit limit{free_bytes, free_bytes};
      setrlimit(RLIMIT_FSIZE, &limit);
      _exit(fn());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  bool mounted_ = false;
};

TEST_F(ZipFullDisk, ACloseThatCannotWriteSaysSoAndKeepsTheArchive) {
  const auto archive = path("a.zip");
  ASSERT_TRUE(write_entry(archive, "old", "the earlier entry"));
  const std::string before = read_file(archive);
  const std::u16string a = u16(archive.string());

  // Lines of noise, hex-coded: about 8 MB that deflate leaves above 3 MB.
  const int err = with_room(512 * 1024, [&] {
    zip_ctl_t *h = Zip_WriteLine_Open(a.c_str(), u"new.txt", 65001, 0);
    if (!h) return 100;
    const std::string bytes = noise(4 << 20, 7);
    static const char kHex[] = "0123456789abcdef";
    std::u16string line;
    for (size_t at = 0; at < bytes.size(); at += 64) {
      line.clear();
      for (size_t i = at; i < at + 64 && i < bytes.size(); ++i) {
        line += static_cast<char16_t>(kHex[(bytes[i] >> 4) & 15]);
        line += static_cast<char16_t>(kHex[bytes[i] & 15]);
      }
      if (Zip_WriteWLine(h, line.c_str()) != line.size()) return 101;
    }
    errno = 0;
    Zip_Close(h);
    return errno;
  });
  EXPECT_THAT(err, AnyOf(ENOSPC, EFBIG, EIO)) << (mounted_ ? "tmpfs" : "file-size limit");
  EXPECT_EQ(read_file(archive), before);
  std::vector<Listed> v;
  ASSERT_TRUE(list(archive, v));
  EXPECT_EQ(names(v), (std::vector<std::string>{"old"}));
  EXPECT_THAT(other_files({"a.zip"}), IsEmpty());

  // With room again, the same entry goes in.
  errno = 0;
  ASSERT_TRUE(write_entry(archive, "new.txt", "fits"));
  EXPECT_EQ(errno, 0);
}

TEST_F(ZipFullDisk, ADeleteThatCannotRewriteSaysSoAndKeepsTheArchive) {
  const auto archive = path("d.zip");
  ASSERT_TRUE(write_entry(archive, "keep", noise(600 * 1024, 3), 2));
  ASSERT_TRUE(write_entry(archive, "drop", "small", 2));
  const std::string before = read_file(archive);
  const std::u16string a = u16(archive.string());
  const int err = with_room(64 * 1024, [&] {
    errno = 0;
    const int32_t r = Zip_Delete(a.c_str(), u"drop");
    return r == 0 ? errno : 100;
  });
  EXPECT_THAT(err, AnyOf(ENOSPC, EFBIG, EIO));
  EXPECT_EQ(read_file(archive), before);
  EXPECT_THAT(other_files({"d.zip"}), IsEmpty());
  EXPECT_EQ(Zip_Delete(a.c_str(), u"drop"), 1);
}

}  // namespace
}  // namespace ztest
