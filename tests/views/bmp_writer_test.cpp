// The BMP file as an independent reader sees it, and a failed save that leaves nothing behind.
#include "bmp_writer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "views_test_support.h"

namespace fs = std::filesystem;

namespace kx::views::test {
namespace {

// Red r, green c, blue r ^ c; the alpha varies too and must not reach the file.
std::unique_ptr<view_picture> pattern() {
  return picture_of(
      [](int r, int c) { return uint32_t((r * 7) & 0xFF) << 24 | r << 16 | c << 8 | (r ^ c); });
}

class BmpWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "views-bmp-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto &e : fs::directory_iterator(dir_)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string read(const fs::path &p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(BmpWriter, IndependentReaderSeesThePicture) {
  const fs::path file = dir_ / "picture.bmp";
  ASSERT_EQ(write_bmp24(file.string(), *pattern()), 0);
  EXPECT_EQ(fs::file_size(file), 196662u);
  const std::string command =
      "python3 '" KX_SOURCE_DIR "/tests/views/decode_bmp.py' '" + file.string() + "' >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"picture.bmp"}) << "no temporary file is left";
}

TEST_F(BmpWriter, ReplacesAnExistingFileWhole) {
  const fs::path file = dir_ / "old.bmp";
  std::ofstream(file) << std::string(300000, 'x');
  ASSERT_EQ(write_bmp24(file.string(), *pattern()), 0);
  EXPECT_EQ(read(file), bmp24_bytes(*pattern()));
}

TEST_F(BmpWriter, Utf16PathReachesTheNativeName) {
  const std::string folder = dir_.string();  // ASCII: made by mkdtemp under the temp folder
  std::u16string path(folder.begin(), folder.end());
  path += u"/Bild \u00fc\u4e2d.bmp";
  ASSERT_EQ(write_bmp24(std::u16string_view(path), *pattern()), 0);
  EXPECT_EQ(names(), std::vector<std::string>{"Bild \u00fc\u4e2d.bmp"});
}

TEST_F(BmpWriter, FailuresLeaveNothingBehind) {
  const auto pic = pattern();
  EXPECT_EQ(write_bmp24((dir_ / "missing" / "a.bmp").string(), *pic), ENOENT);
  EXPECT_EQ(write_bmp24(std::string(), *pic), ENOENT);
  EXPECT_EQ(write_bmp24((dir_ / "folder/").string(), *pic), EISDIR);
  fs::create_directory(dir_ / "folder");
  fs::create_directory(dir_ / "folder" / "inner");
  EXPECT_NE(write_bmp24((dir_ / "folder").string(), *pic), 0) << "a folder is not replaced";
  EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inner"));
  EXPECT_EQ(names(), std::vector<std::string>{"folder"});
}

// A write that runs out of room (a file size limit here) fails with that error and leaves the
// old file as it was. Run in a child so that the limit stays there.
TEST_F(BmpWriter, FailedWriteKeepsTheOldFile) {
  const fs::path file = dir_ / "keep.bmp";
  std::ofstream(file) << "old contents";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(write_bmp24(file.string(), *pattern()) == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write must fail with EFBIG";
  EXPECT_EQ(read(file), "old contents");
  EXPECT_EQ(names(), std::vector<std::string>{"keep.bmp"});
}

}  // namespace
}  // namespace kx::views::test
