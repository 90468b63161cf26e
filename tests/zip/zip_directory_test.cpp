// What the central directory says an archive holds decides the listing and the readers alike:
// zip64 end records, data in front of the archive, directories whose end record undercounts,
// padded extra fields, odd stored names, and the cache of parsed directories.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "directory_cache.h"
#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::ElementsAre;

class ZipDirectory : public ZipTest {
 protected:
  // Every listed entry opens by its listed name and reads in full; returns name -> content
  // in listing order.
  std::vector<std::pair<std::string, std::string>> list_and_read(const std::filesystem::path &a) {
    std::vector<std::pair<std::string, std::string>> out;
    std::vector<Listed> v;
    EXPECT_TRUE(list(a, v)) << a;
    for (const Listed &e : v) {
      std::string got;
      EXPECT_TRUE(read_entry(a, e.fullname, got)) << e.fullname;
      EXPECT_EQ(static_cast<int64_t>(got.size()), e.length) << e.fullname;
      out.emplace_back(e.fullname, got);
    }
    return out;
  }
  std::filesystem::path sample() {
    return make_archive("sample.zip",
                        {{"a.txt", "alpha\n"}, {"dir/", ""}, {"dir/b.bin", "bravo", false}});
  }
  const std::vector<std::pair<std::string, std::string>> sample_content_ = {
      {"a.txt", "alpha\n"}, {"dir/", ""}, {"dir/b.bin", "bravo"}};
};

TEST_F(ZipDirectory, Zip64EndRecordsAreFoundWhetherNeededOrNot) {
  const auto archive = sample();
  for (const Zip64Form form : {Zip64Form::kRoom, Zip64Form::kEscaped, Zip64Form::kOffsets}) {
    const int mode = static_cast<int>(form);
    add_zip64_records(archive, path("z64.zip"), form);
    EXPECT_EQ(list_and_read(path("z64.zip")), sample_content_) << mode;
    // With data in front as well.
    write_file(path("pre64.zip"), "#!/bin/sh\nexit 0\n" + read_file(path("z64.zip")));
    EXPECT_EQ(list_and_read(path("pre64.zip")), sample_content_) << mode;
  }
}

TEST_F(ZipDirectory, DataInFrontOfTheArchiveIsAllowedFor) {
  const auto archive = sample();
  const std::string body = read_file(archive);
  struct Case {
    const char *what;
    std::string bytes;
  };
  const Case cases[] = {
      {"self-extracting stub, offsets not adjusted", std::string(1000, '#') + body},
      {"container header", std::string("JM\x01\x00", 4) + body},
  };
  for (const Case &c : cases) {
    write_file(path("p.zip"), c.bytes);
    EXPECT_EQ(list_and_read(path("p.zip")), sample_content_) << c.what;
  }
  // Offsets adjusted by Info-ZIP (zip -A): read the same.
  write_file(path("sfx.zip"), std::string(777, '\x7f') + body);
  ASSERT_EQ(shell("zip -q -A '" + path("sfx.zip").string() + "' 2>&1"), 0);
  EXPECT_EQ(list_and_read(path("sfx.zip")), sample_content_);
}

TEST_F(ZipDirectory, AnArchiveHiddenInAnothersCommentIsAmbiguous) {
  const auto inner = make_archive("inner.zip", {{"hidden.txt", "inner"}});
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("outer.txt", "outer")
    z.comment = open(sys.argv[2], "rb").read()
)",
         {path("outer.zip").string(), inner.string()});
  std::vector<Listed> v;
  errno = 0;
  EXPECT_FALSE(list(path("outer.zip"), v));
  EXPECT_EQ(errno, EINVAL);
  std::string got;
  EXPECT_FALSE(read_entry(path("outer.zip"), "hidden.txt", got));
  EXPECT_FALSE(read_entry(path("outer.zip"), "outer.txt", got));
}

TEST_F(ZipDirectory, TheEndRecordIsTheLastOneThatChecksOut) {
  // A comment that holds the end record's signature: the record before it is the real one.
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("a.txt", "alpha")
    z.comment = b"see PK\x05\x06 and more text after it, long enough for a record"
)",
         {path("comment.zip").string()});
  EXPECT_EQ(list_and_read(path("comment.zip")),
            (std::vector<std::pair<std::string, std::string>>{{"a.txt", "alpha"}}));

  // An archive whose last entry is a stored archive, with its own end record damaged: it is
  // refused, not taken for the archive stored inside it.
  const auto inner = make_archive("inner.zip", {{"inner.txt", "inner"}});
  make_archive("outer.zip",
               {{"outer.txt", "outer", false}, {"inner.zip", read_file(inner), false}});
  std::string bytes = read_file(path("outer.zip"));
  const size_t end = bytes.rfind("PK\x05\x06");
  put32(bytes, end + 12, get32(bytes, end + 12) + 5);  // the directory's size
  write_file(path("outer.zip"), bytes);
  std::vector<Listed> v;
  EXPECT_FALSE(list(path("outer.zip"), v)) << (v.empty() ? "" : v[0].fullname);
}

TEST_F(ZipDirectory, RecordsCountWhenTheEndRecordUndercounts) {
  std::string bytes = read_file(sample());
  const size_t e = bytes.rfind("PK\x05\x06");
  put16(bytes, e + 8, 2);
  put16(bytes, e + 10, 2);
  write_file(path("under.zip"), bytes);
  EXPECT_EQ(list_and_read(path("under.zip")), sample_content_);
}

TEST_F(ZipDirectory, PaddingAfterTheExtraFieldsIsIgnored) {
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    i = zipfile.ZipInfo("padded.txt", (2021, 1, 2, 3, 4, 6))
    i.extra = b"\xfe\xca\x00\x00\x01\x02"  # a jar's marker, then bytes too few for a field
    z.writestr(i, "padded\n")
    z.writestr("next.txt", "next")
)",
         {path("pad.zip").string()});
  const auto got = list_and_read(path("pad.zip"));
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"padded.txt", "padded\n"},
                                                                   {"next.txt", "next"}}));
}

TEST_F(ZipDirectory, EveryListedNameOpensItsEntry) {
  make_archive("names.zip", {{"ctl\x01.txt", "one"},
                             {"del\x7f.txt", "two"},
                             {"tab\tname", "three"},
                             {"nulXtail", "four"},
                             {"cafXe", "five"},
                             {"ok.txt", "six"}});
  std::string bytes = read_file(path("names.zip"));
  // A NUL inside a stored name, and a Latin-1 byte in a name flagged as UTF-8 (as bsdtar
  // writes them).
  EntryHeaders h = find_headers(bytes, "nulXtail");
  bytes[h.central + 46 + 3] = bytes[h.local + 30 + 3] = '\0';
  h = find_headers(bytes, "cafXe");
  bytes[h.central + 46 + 3] = bytes[h.local + 30 + 3] = '\xE9';
  put16(bytes, h.central + 8, get16(bytes, h.central + 8) | 0x800);
  put16(bytes, h.local + 6, get16(bytes, h.local + 6) | 0x800);
  write_file(path("names.zip"), bytes);

  std::vector<Listed> v;
  ASSERT_TRUE(list(path("names.zip"), v));
  ASSERT_EQ(v.size(), 6u);
  EXPECT_EQ(v[0].fullname, "ctl\x01.txt");
  EXPECT_EQ(v[1].fullname, "del\x7f.txt");
  EXPECT_EQ(v[3].fullname, "nul");  // the NUL ends the name, in both fields
  EXPECT_EQ(v[3].name, "nul");
  const char *contents[] = {"one", "two", "three", "four", "five", "six"};
  for (size_t i = 0; i < v.size(); ++i) {
    std::string got;
    EXPECT_TRUE(read_entry(path("names.zip"), v[i].fullname, got)) << i;
    EXPECT_EQ(got, contents[i]) << i;
  }
}

TEST_F(ZipDirectory, ListingReadsEntriesOfArchivesAnyReaderAccepts) {
  // Many entries, one name flagged UTF-8 that holds a Latin-1 byte: every entry listed is
  // read through the listing handle, with its data.
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("naXve.txt", "odd")
    for i in range(3000):
        z.writestr("e%d" % i, "entry %d" % i)
)",
         {path("many.zip").string()});
  std::string bytes = read_file(path("many.zip"));
  const EntryHeaders h = find_headers(bytes, "naXve.txt");
  bytes[h.central + 46 + 2] = bytes[h.local + 30 + 2] = '\xEF';
  put16(bytes, h.central + 8, get16(bytes, h.central + 8) | 0x800);
  write_file(path("many.zip"), bytes);

  const std::u16string a = u16(path("many.zip").string());
  zip_ctl_t *l = Zip_List_Open(a.c_str());
  ASSERT_NE(l, nullptr);
  zip_wlist_t e;
  int n = 0, good = 0;
  while (Zip_ReadWList(l, &e)) {
    char buf[64];
    const int32_t got = Zip_Read(l, buf, sizeof buf);
    if (n == 0) {
      good += got == 3 && std::string(buf, 3) == "odd";
    } else {
      const std::string want = "entry " + std::to_string(n - 1);
      good += got == static_cast<int32_t>(want.size()) && std::string(buf, got) == want;
    }
    free(e.fullname);
    free(e.name);
    ++n;
  }
  Zip_Close(l);
  EXPECT_EQ(n, 3001);
  EXPECT_EQ(good, 3001);
}

// The cache keeps directories only of files whose times have settled; tests shorten the wait.
class ZipDirectoryCache : public ZipDirectory {
 protected:
  void SetUp() override {
    ZipDirectory::SetUp();
    kx::zip::set_directory_cache_settle_time(std::chrono::nanoseconds(0));
    kx::zip::clear_directory_cache();
  }
  void TearDown() override {
    kx::zip::set_directory_cache_settle_time(std::chrono::seconds(3));
    kx::zip::clear_directory_cache();
    ZipDirectory::TearDown();
  }
};

TEST_F(ZipDirectoryCache, UnchangedArchivesAreReadOnceAndChangedOnesAgain) {
  make_archive("c.zip", {{"x.txt", "first"}, {"y.txt", "other"}});
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const uint64_t before = kx::zip::directory_reads();
  std::string got;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(read_entry(path("c.zip"), i % 2 ? "x.txt" : "y.txt", got));
  }
  EXPECT_EQ(kx::zip::directory_reads() - before, 1u);

  // Rewritten in place with the same size and the same modification time: another archive
  // (the names change), which must not be served from the cache.
  struct stat st;
  ASSERT_EQ(stat(path("c.zip").c_str(), &st), 0);
  make_archive("d.zip", {{"X.txt", "FIRST"}, {"Y.txt", "OTHER"}});
  const std::string changed = read_file(path("d.zip"));
  ASSERT_EQ(changed.size(), static_cast<size_t>(st.st_size));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  write_file(path("c.zip"), changed);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, path("c.zip").c_str(), times, 0), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(read_entry(path("c.zip"), "x.txt", got));
  ASSERT_TRUE(read_entry(path("c.zip"), "X.txt", got));
  EXPECT_EQ(got, "FIRST");

  // Replaced through a rename: a new file.
  make_archive("e.zip", {{"z.txt", "third"}});
  std::filesystem::rename(path("e.zip"), path("c.zip"));
  ASSERT_TRUE(read_entry(path("c.zip"), "z.txt", got));
  EXPECT_EQ(got, "third");
}

}  // namespace
}  // namespace ztest
