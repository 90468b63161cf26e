// Writing entries from bytes and from lines, replacing and deleting entries; what we write is
// checked by Python's zipfile and Info-ZIP unzip.
#include <limits.h>
#include <sys/stat.h>

#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ZipWrite : public ZipTest {
 protected:
  // name, compress_type, flag_bits, hex of the data for every entry, as Python sees them.
  std::string python_view(const std::filesystem::path &archive) {
    return python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    for i in z.infolist():
        print(i.filename, i.compress_type, i.flag_bits & 0x800, z.read(i).hex())
)",
                  {archive.string()});
  }
  int unzip_test(const std::filesystem::path &archive) {
    return shell("unzip -tqq '" + archive.string() + "' >/dev/null 2>&1");
  }
};

TEST_F(ZipWrite, LevelIndexChoosesTheCompression) {
  struct Case {
    int32_t lv;
    int method;
  } cases[] = {{0, 8}, {1, 8}, {2, 0}, {3, 8}, {-1, 8}, {1000, 8}};
  const std::string data(20000, 'z');
  for (const auto &c : cases) {
    const std::string entry = "lv" + std::to_string(c.lv);
    ASSERT_TRUE(write_entry(path("levels.zip"), entry, data, c.lv)) << c.lv;
  }
  const std::string view = python_view(path("levels.zip"));
  for (const auto &c : cases) {
    const std::string line =
        "lv" + std::to_string(c.lv) + " " + std::to_string(c.method) + " 0 " + hex(data) + "\n";
    EXPECT_NE(view.find(line), std::string::npos) << c.lv;
  }
  EXPECT_EQ(unzip_test(path("levels.zip")), 0);
}

TEST_F(ZipWrite, BytesReadBackExactByPeers) {
  std::string data;
  for (uint32_t i = 0; i < 400000; ++i) data += static_cast<char>((i * 7919u) >> 3);
  ASSERT_TRUE(write_entry(path("new.zip"), "dir/data.bin", data));
  ASSERT_TRUE(write_entry(path("new.zip"), "empty", ""));
  ASSERT_TRUE(write_entry(path("new.zip"), "naïve/ünïcode.txt", "u"));
  EXPECT_EQ(python_view(path("new.zip")),
            "dir/data.bin 8 0 " + hex(data) + "\nempty 8 0 \nnaïve/ünïcode.txt 8 2048 75\n");
  EXPECT_EQ(unzip_test(path("new.zip")), 0);
  std::string out;
  ASSERT_EQ(shell("unzip -p '" + path("new.zip").string() + "' dir/data.bin", &out), 0);
  EXPECT_TRUE(out == data);
  // The time of a new entry is the time of writing.
  std::vector<Listed> v;
  ASSERT_TRUE(list(path("new.zip"), v));
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(static_cast<double>(v[0].mtime), static_cast<double>(time(nullptr)), 5.0);
}

TEST_F(ZipWrite, LinesGetTheCodePagesMarkAndCrLf) {
  // A character the code page cannot hold becomes its default character, '?'.
  struct Case {
    int cp;
    uint32_t second;  // what writing "ü" returns
    std::string expected;
  } cases[] = {
      {65001, 1,
       "\xEF\xBB\xBF"
       "a\r\n\xC3\xBC\r\n\r\n"},
      {1252, 1, "a\r\n\xFC\r\n\r\n"},
      {1200, 1,
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xFC\0\r\0\n\0\r\0\n\0",
                   18)},
      {20127, 1, "a\r\n?\r\n\r\n"},  // ASCII has no ü
  };
  for (const auto &c : cases) {
    const std::string entry = "cp" + std::to_string(c.cp);
    zip_ctl_t *h = Zip_WriteLine_Open(wpath("l.zip").c_str(), u16(entry).c_str(), c.cp, 0);
    ASSERT_NE(h, nullptr) << c.cp;
    EXPECT_EQ(Zip_WriteWLine(h, u"a"), 1u);
    EXPECT_EQ(Zip_WriteWLine(h, u"ü"), c.second);
    EXPECT_EQ(Zip_WriteWLine(h, u""), 0u);
    Zip_Close(h);
    std::string got;
    ASSERT_TRUE(read_entry(path("l.zip"), entry, got));
    EXPECT_EQ(hex(got), hex(c.expected)) << c.cp;
  }
  EXPECT_EQ(unzip_test(path("l.zip")), 0);
}

// Lines go to the worker in blocks: many lines, some of them longer than a block, one that is
// with characters the code page lacks, come back whole and in order, read by Python's zipfile,
// at each level.
TEST_F(ZipWrite, ManyLinesInBlocksReadBackByPython) {
  for (int lv : {0, 1, 2}) {
    const std::string entry = "many" + std::to_string(lv);
    zip_ctl_t *h = Zip_WriteLine_Open(wpath("m.zip").c_str(), u16(entry).c_str(), 1252, lv);
    ASSERT_NE(h, nullptr);
    for (int i = 0; i < 60000; ++i) {
      std::u16string line = u16("line " + std::to_string(i) + " caf\xC3\xA9");
      if (i % 20000 == 7) line += std::u16string(300000, u'x');
      ASSERT_EQ(Zip_WriteWLine(h, line.c_str()), line.size());
    }
    EXPECT_EQ(Zip_WriteWLine(h, u"\u65e5\u672c"), 2u);
    EXPECT_EQ(Zip_WriteWLine(h, u"last"), 4u);
    Zip_Close(h);
  }
  const std::string out = python(R"(
import sys, zipfile, hashlib
with zipfile.ZipFile(sys.argv[1]) as z:
    for lv in range(3):
        i = z.getinfo("many%d" % lv)
        data = z.read(i).decode("cp1252")
        lines = data.split("\r\n")
        ok = lines[-1] == "" and lines[-2] == "last" and lines[-3] == "??" and len(lines) == 60003
        for n in range(60000):
            want = "line %d caf\u00e9" % n + ("x" * 300000 if n % 20000 == 7 else "")
            ok = ok and lines[n] == want
        print(lv, i.compress_type, ok)
)",
                                 {path("m.zip").string()});
  EXPECT_EQ(out, "0 8 True\n1 8 True\n2 0 True\n");
  EXPECT_EQ(unzip_test(path("m.zip")), 0);
}

TEST_F(ZipWrite, LineWriterEdgeCases) {
  // A mark even without lines.
  zip_ctl_t *h = Zip_WriteLine_Open(wpath("e.zip").c_str(), u"none", 65001, 0);
  ASSERT_NE(h, nullptr);
  Zip_Close(h);
  std::string got;
  ASSERT_TRUE(read_entry(path("e.zip"), "none", got));
  EXPECT_EQ(got, "\xEF\xBB\xBF");

  h = Zip_WriteLine_Open(wpath("e.zip").c_str(), u"conv", 65001, 2);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Zip_WriteWLine(h, u"x😀"), 3u);            // characters of the line
  EXPECT_EQ(Zip_WriteLine(h, "caf\xE9", 1252), 4u);   // bytes of the line
  EXPECT_EQ(Zip_WriteLine(h, "bad\xFF", 65001), 0u);  // not UTF-8: nothing written
  EXPECT_EQ(Zip_WriteWLine(h, nullptr), 0u);
  EXPECT_EQ(Zip_Write(h, "raw", 3), 0);  // not a line writer's request
  EXPECT_EQ(Zip_WriteLine(h, "end", -1), 3u);
  Zip_Close(h);
  ASSERT_TRUE(read_entry(path("e.zip"), "conv", got));
  EXPECT_EQ(got, "\xEF\xBB\xBFx\xF0\x9F\x98\x80\r\ncaf\xC3\xA9\r\nend\r\n");

  EXPECT_EQ(Zip_WriteLine_Open(wpath("e.zip").c_str(), u"x", 31337, 0), nullptr);
}

TEST_F(ZipWrite, WriteFailuresStopTheHandleButKeepWhatWasWritten) {
  zip_ctl_t *h = Zip_Write_Open(wpath("f.zip").c_str(), u"part", 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Zip_Write(h, "abc", 3), 3);
  EXPECT_EQ(Zip_Write(h, "abc", 0), 0);  // nothing to append
  EXPECT_EQ(Zip_Write(h, "def", 3), 3);
  EXPECT_EQ(Zip_Write(h, nullptr, 3), 0);
  EXPECT_EQ(Zip_Write(h, "ghi", 3), 0);
  EXPECT_EQ(Zip_WriteWLine(h, u"line"), 4u);  // reports the length whatever happens
  Zip_Close(h);
  std::string got;
  ASSERT_TRUE(read_entry(path("f.zip"), "part", got));
  EXPECT_EQ(got, "abcdef");

  h = Zip_Write_Open(wpath("f.zip").c_str(), u"neg", 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Zip_Write(h, "abc", -1), 0);
  EXPECT_EQ(Zip_Write(h, "abc", 3), 0);
  Zip_Close(h);
  ASSERT_TRUE(read_entry(path("f.zip"), "neg", got));
  EXPECT_EQ(got, "");
}

TEST_F(ZipWrite, OpensThatMustFail) {
  write_file(path("text.zip"), "plain text, not an archive");
  const std::string before = read_file(path("text.zip"));
  EXPECT_EQ(Zip_Write_Open(wpath("text.zip").c_str(), u"x", 0), nullptr);
  EXPECT_EQ(read_file(path("text.zip")), before);
  EXPECT_EQ(Zip_Write_Open(wpath("no/such/dir/a.zip").c_str(), u"x", 0), nullptr);
  EXPECT_EQ(Zip_Write_Open(wpath("a.zip").c_str(), u"", 0), nullptr);
  EXPECT_EQ(Zip_Write_Open(wpath("a.zip").c_str(), u"\xDC00", 0), nullptr);
  EXPECT_EQ(Zip_Write_Open(wpath("a.zip").c_str(), nullptr, 0), nullptr);
  EXPECT_EQ(Zip_Write_Open(nullptr, u"x", 0), nullptr);
  EXPECT_FALSE(std::filesystem::exists(path("a.zip")));
  EXPECT_THAT(other_files({"text.zip"}), IsEmpty());
}

TEST_F(ZipWrite, ReplacingAnEntryChangesTheFileOnlyAtClose) {
  const auto archive = make_archive("r.zip", {{"a", "A"}, {"b", "old b"}, {"c", "C", false}});
  const std::string before = read_file(archive);
  zip_ctl_t *h = Zip_Write_Open(u16(archive.string()).c_str(), u"b", 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Zip_Write(h, "new b", 5), 5);
  EXPECT_EQ(read_file(archive), before);
  Zip_Close(h);
  EXPECT_EQ(python_view(archive), "a 8 0 41\nc 0 0 43\nb 8 0 " + hex("new b") + "\n");
  EXPECT_EQ(unzip_test(archive), 0);
  EXPECT_THAT(other_files({"r.zip"}), IsEmpty());
}

TEST_F(ZipWrite, AFailedOpenKeepsTheOldEntry) {
  const auto archive = make_archive("k.zip", {{"keep", "kept"}});
  zip_ctl_t *h = Zip_WriteLine_Open(u16(archive.string()).c_str(), u"keep", 424242, 0);
  EXPECT_EQ(h, nullptr);
  std::string got;
  ASSERT_TRUE(read_entry(archive, "keep", got));
  EXPECT_EQ(got, "kept");
}

TEST_F(ZipWrite, RewriteKeepsTheFileMode) {
  const auto archive = make_archive("m.zip", {{"a", "A"}});
  ASSERT_EQ(chmod(archive.c_str(), 0640), 0);
  ASSERT_TRUE(write_entry(archive, "b", "B"));
  struct stat st;
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Zip_Delete(u16(archive.string()).c_str(), u"a"), 1);
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Zip_Delete(u16(archive.string()).c_str(), u"b"), 1);  // the last one
  ASSERT_EQ(stat(archive.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The temporary file of a rewrite is named after the archive; a name of the longest length a
// file may have must still leave room for it, also for two archives whose names differ only at
// their ends.
TEST_F(ZipWrite, ArchivesWithTheLongestNamesAreRewritten) {
  const std::string stem(NAME_MAX - 5, 'n');
  for (const char *end : {"1.zip", "2.zip"}) {
    const auto archive = path(stem + end);
    ASSERT_TRUE(write_entry(archive, "a", "A")) << end;
    ASSERT_TRUE(write_entry(archive, "b", "B")) << end;
    EXPECT_EQ(Zip_Delete(u16(archive.string()).c_str(), u"a"), 1) << end;
    EXPECT_EQ(Zip_Delete(u16(archive.string()).c_str(), u"b"), 1) << end;
    ASSERT_TRUE(write_entry(archive, "c", "C")) << end;
    EXPECT_EQ(python_view(archive), "c 8 0 43\n") << end;
  }
  EXPECT_THAT(other_files({stem + "1.zip", stem + "2.zip"}), IsEmpty());
}

TEST_F(ZipWrite, DeleteRemovesOneEntryAndKeepsAnEmptyArchive) {
  const auto archive = make_archive("d.zip", {{"x", "1"}, {"dir/", ""}, {"dir/y", "2"}});
  const std::u16string a = u16(archive.string());
  const std::string before = read_file(archive);
  EXPECT_EQ(Zip_Delete(a.c_str(), u"missing"), 0);
  EXPECT_EQ(Zip_Delete(a.c_str(), u"X"), 0);
  EXPECT_EQ(read_file(archive), before);
  EXPECT_EQ(Zip_Delete(a.c_str(), u"dir/y"), 1);
  EXPECT_EQ(python_view(archive), "x 8 0 31\ndir/ 8 0 \n");
  EXPECT_EQ(Zip_Delete(a.c_str(), u"x"), 1);
  EXPECT_EQ(Zip_Delete(a.c_str(), u"dir/"), 1);
  ASSERT_TRUE(std::filesystem::exists(archive));
  EXPECT_EQ(python_view(archive), "");
  std::vector<Listed> v;
  ASSERT_TRUE(list(archive, v));
  EXPECT_THAT(v, IsEmpty());
  // The empty archive takes new entries.
  ASSERT_TRUE(write_entry(archive, "again", "z"));
  EXPECT_EQ(python_view(archive), "again 8 0 7a\n");
  EXPECT_THAT(other_files({"d.zip"}), IsEmpty());

  write_file(path("plain.txt"), "not a zip");
  EXPECT_EQ(Zip_Delete(wpath("plain.txt").c_str(), u"x"), 0);
  EXPECT_EQ(read_file(path("plain.txt")), "not a zip");
  EXPECT_EQ(Zip_Delete(wpath("missing.zip").c_str(), u"x"), 0);
  EXPECT_FALSE(std::filesystem::exists(path("missing.zip")));
  EXPECT_EQ(Zip_Delete(nullptr, u"x"), 0);
  EXPECT_EQ(Zip_Delete(a.c_str(), nullptr), 0);
}

}  // namespace
}  // namespace ztest
