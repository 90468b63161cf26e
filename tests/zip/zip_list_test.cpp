// Listing: modes, filters, names, sizes and times, and the opens that must fail.
#include <time.h>

#include "frame/text_convert.h"
#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Checks listing handles from open to close: which entries are listed and in what order, how
// filters choose them, and which opens are refused. The list helper covers plain listings, while
// the later tests drive the handle directly. There, each call for the next entry hands over names
// the caller must free and makes that entry the one Zip_Read reads. The tree archive offers names
// that tell file name filters from full path filters.
class ZipList : public ZipTest {
 protected:
  // "txt" stands at the end, at the start and in the middle of file names, and in different letter
  // cases, so anchors and case handling give different results.
  std::filesystem::path tree() {
    return make_archive("tree.zip", {{"readme.TXT", "a"},
                                     {"docs/", ""},
                                     {"docs/guide.txt", "guide text", false},
                                     {"docs/txt.bin", "x"},
                                     {"src/main.cpp", "int main(){}"},
                                     {"src/notes.txt.bak", "old"},
                                     {"deep/a/b/c.Txt", ""}});
  }
};

TEST_F(ZipList, ListsEveryEntryInDirectoryOrder) {
  std::vector<Listed> v;
  ASSERT_TRUE(list(tree(), v));
  // The order is that of the archive, not sorted: "readme.TXT" comes before "docs/".
  EXPECT_THAT(names(v), ElementsAre("readme.TXT", "docs/", "docs/guide.txt", "docs/txt.bin",
                                    "src/main.cpp", "src/notes.txt.bak", "deep/a/b/c.Txt"));
  EXPECT_EQ(v[1].name, "");  // a folder entry has no file name
  EXPECT_EQ(v[2].name, "guide.txt");
  EXPECT_EQ(v[2].length, 10);
  EXPECT_EQ(v[2].compressed, 10);  // stored
  EXPECT_EQ(v[6].name, "c.Txt");
}

struct FilterCase {
  int rex_full;
  const char16_t *rex;
  std::vector<std::string> expected;
};

TEST_F(ZipList, FiltersByNameOrFullPathIgnoringCase) {
  const auto archive = tree();
  // The expression may match anywhere unless anchored: "A/B" finds "deep/a/b/c.Txt", while the "$"
  // in the first case keeps out "src/notes.txt.bak".
  const FilterCase cases[] = {
      {0, u"\\.txt$", {"readme.TXT", "docs/guide.txt", "deep/a/b/c.Txt"}},
      {0, u"^txt", {"docs/txt.bin"}},
      {0, u"^docs", {}},  // the file name never holds the folder
      {1, u"^docs/", {"docs/", "docs/guide.txt", "docs/txt.bin"}},
      {1, u"A/B", {"deep/a/b/c.Txt"}},
      {0, u"MAIN", {"src/main.cpp"}},
      {0, u"^$", {"docs/"}},  // the folder's empty name
      {0, u"nothing-like-this", {}},
      {1,
       u"",
       {"readme.TXT", "docs/", "docs/guide.txt", "docs/txt.bin", "src/main.cpp",
        "src/notes.txt.bak", "deep/a/b/c.Txt"}},
  };
  for (const auto &c : cases) {
    std::vector<Listed> v;
    ASSERT_TRUE(list(archive, v, c.rex_full, c.rex)) << u8(c.rex);
    EXPECT_THAT(names(v), ElementsAreArray(c.expected)) << u8(c.rex) << " full=" << c.rex_full;
  }
}

TEST_F(ZipList, MatchesNonAsciiNamesWithoutRegardToCase) {
  const auto archive = make_archive("u.zip", {{"Ärger/Größe.txt", "1"}, {"other.txt", "2"}});
  std::vector<Listed> v;
  // One matching alternative is enough, so this does not settle whether "SS" counts as "ß".
  ASSERT_TRUE(list(archive, v, 0, u"^GRÖSSE|^größe"));
  EXPECT_THAT(names(v), ElementsAre("Ärger/Größe.txt"));
  ASSERT_TRUE(list(archive, v, 1, u"^ärger/"));
  EXPECT_THAT(names(v), ElementsAre("Ärger/Größe.txt"));
}

TEST_F(ZipList, MoreEntriesThanTheClassicEndRecordHolds) {
  // Over 65535 entries the count is only in the 64-bit end record.
  python(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    for i in range(70000):
        z.writestr("e%05d" % i, b"")
    z.writestr("last", b"end")
)",
         {path("many.zip").string()});
  std::vector<Listed> v;
  ASSERT_TRUE(list(path("many.zip"), v));
  // 70000 numbered entries and "last". The classic 16-bit count ends at 65535; a count cut to 16
  // bits would give 4465.
  ASSERT_EQ(v.size(), 70001u);
  EXPECT_EQ(v[69999].fullname, "e69999");
  EXPECT_EQ(v[70000].fullname, "last");
  EXPECT_EQ(v[70000].length, 3);
  ASSERT_TRUE(list(path("many.zip"), v, 1, u"^LAST$|^e6999[89]$"));
  EXPECT_THAT(names(v), ElementsAre("e69998", "e69999", "last"));
}

TEST_F(ZipList, RefusesInvalidExpressionsAndMissingOrForeignFiles) {
  const auto archive = tree();
  const std::u16string a = u16(archive.string());
  EXPECT_EQ(Zip_List_OpenEx(a.c_str(), 0, u"(unclosed"), nullptr);
  EXPECT_EQ(Zip_List_OpenEx(a.c_str(), 1, u"[z-a]"), nullptr);
  EXPECT_EQ(Zip_List_OpenEx(a.c_str(), 0, u"\xD800"), nullptr);  // lone surrogate

  write_file(path("text.zip"), "this is not a zip archive, only some text\n");
  write_file(path("empty.zip"), "");
  // The first 60 bytes still begin with a valid local header, but the end record at the tail is
  // gone.
  const std::string truncated = read_file(archive).substr(0, 60);
  write_file(path("truncated.zip"), truncated);
  std::filesystem::create_directory(path("folder.zip"));
  for (const char *bad : {"missing.zip", "text.zip", "empty.zip", "truncated.zip", "folder.zip"}) {
    EXPECT_EQ(Zip_List_Open(wpath(bad).c_str()), nullptr) << bad;
  }
  EXPECT_EQ(Zip_List_Open(nullptr), nullptr);
  EXPECT_EQ(Zip_List_Open(u""), nullptr);
}

TEST_F(ZipList, FifoInPlaceOfArchiveDoesNotHang) {
  // A plain open of a FIFO for reading waits for a writer, and none ever comes here.
  ASSERT_EQ(mkfifo(path("pipe.zip").c_str(), 0600), 0);
  EXPECT_EQ(Zip_List_Open(wpath("pipe.zip").c_str()), nullptr);
}

TEST_F(ZipList, ArchiveWithoutEntriesEndsAtOnce) {
  // A bare end record of 22 bytes: the signature and 18 zero bytes, so no entries and an empty
  // directory.
  write_file(path("none.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  zip_ctl_t *h = Zip_List_Open(wpath("none.zip").c_str());
  ASSERT_NE(h, nullptr);
  // Marker values, which show whether the call writes to the struct when there is no entry. The
  // pointer is not real and must not be freed.
  zip_wlist_t e{reinterpret_cast<wchar16_t *>(1), nullptr, 7, 7, 7};
  EXPECT_EQ(Zip_ReadWList(h, &e), 0);
  EXPECT_EQ(e.length, 7);  // untouched at the end
  EXPECT_EQ(Zip_ReadWList(h, &e), 0);
  char buf[4];
  EXPECT_EQ(Zip_Read(h, buf, 4), 0);  // nothing was listed
  Zip_Close(h);
}

TEST_F(ZipList, TimeIsTheStoredLocalTimeThroughMktime) {
  // mktime follows the process's time zone, so the zone has to be in place before the listing.
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const auto archive = make_archive("t.zip", {{"a", "x"}});  // 2020-05-17 13:45:30 local
  std::vector<Listed> v;
  ASSERT_TRUE(list(archive, v));
  ASSERT_EQ(v.size(), 1u);
  // 13:45:30 CEST (UTC+2) on that day.
  EXPECT_EQ(v[0].mtime, 1589715930);
  // The setting is process-wide and would otherwise reach later tests.
  unsetenv("TZ");
  tzset();
}

TEST_F(ZipList, ReadListConvertsNamesToTheCodePage) {
  const auto archive = make_archive("cp.zip", {{"dir/café.txt", "1"}});
  const std::u16string a = u16(archive.string());
  zip_ctl_t *h = Zip_List_Open(a.c_str());
  ASSERT_NE(h, nullptr);
  zip_list_t e{};
  ASSERT_EQ(Zip_ReadList(h, &e, 1252), 1);
  // In code page 1252 "é" is the single byte E9.
  EXPECT_STREQ(e.fullname, "dir/caf\xE9.txt");
  EXPECT_STREQ(e.name, "caf\xE9.txt");
  EXPECT_EQ(e.length, 1);
  free(e.fullname);
  free(e.name);
  EXPECT_EQ(Zip_ReadList(h, &e, 1252), 0);
  Zip_Close(h);

  h = Zip_List_Open(a.c_str());
  ASSERT_NE(h, nullptr);
  // The entry still counts as listed. e holds the pointers freed above, so the nulls must have
  // been written by this call, and there is nothing to free.
  ASSERT_EQ(Zip_ReadList(h, &e, 99999), 1);  // unknown code page: the names are null
  EXPECT_EQ(e.fullname, nullptr);
  EXPECT_EQ(e.name, nullptr);
  Zip_Close(h);
}

TEST_F(ZipList, ReadsFromTheEntryLastListed) {
  const auto archive = make_archive("r.zip", {{"one", "first entry"}, {"two", "second"}});
  zip_ctl_t *h = Zip_List_Open(u16(archive.string()).c_str());
  ASSERT_NE(h, nullptr);
  char buf[64];
  EXPECT_EQ(Zip_Read(h, buf, 64), 0);  // before the first entry
  zip_wlist_t e;
  ASSERT_EQ(Zip_ReadWList(h, &e), 1);
  free(e.fullname);
  free(e.name);
  EXPECT_EQ(Zip_Read(h, buf, 5), 5);
  EXPECT_EQ(std::string(buf, 5), "first");
  // A null buffer moves on without copying. 5 bytes read, the space skipped and 5 more read make
  // up the 11 bytes of "first entry".
  EXPECT_EQ(Zip_Read(h, nullptr, 1), 1);  // skipped
  EXPECT_EQ(Zip_Read(h, buf, 64), 5);
  EXPECT_EQ(std::string(buf, 5), "entry");
  ASSERT_EQ(Zip_ReadWList(h, &e), 1);
  free(e.fullname);
  free(e.name);
  // Listing the next entry moves the reading to its start.
  EXPECT_EQ(Zip_Read(h, buf, 64), 6);
  EXPECT_EQ(std::string(buf, 6), "second");
  EXPECT_EQ(Zip_ReadWList(h, &e), 0);
  EXPECT_EQ(Zip_Read(h, buf, 64), 0);    // after the end
  EXPECT_EQ(Zip_ReadWLine(h), nullptr);  // not a request a listing serves
  Zip_Close(h);
}

TEST_F(ZipList, ClosingMidwayReleasesEverything) {
  const auto archive = tree();
  // The tree has seven entries, so the stops run from closing before any listing to closing after
  // the last entry, without the call that reports the end.
  for (int stop = 0; stop < 8; ++stop) {
    zip_ctl_t *h = Zip_List_Open(u16(archive.string()).c_str());
    ASSERT_NE(h, nullptr);
    zip_wlist_t e;
    for (int i = 0; i < stop && Zip_ReadWList(h, &e); ++i) {
      free(e.fullname);
      free(e.name);
      char c;
      Zip_Read(h, &c, 1);  // leaves an entry stream open
    }
    Zip_Close(h);
  }
}

}  // namespace
}  // namespace ztest
