// Reading entries as bytes and as lines: sizes, skipping, line ends, code pages and marks,
// and damaged data.
#include "zip_service.h"
#include "zip_test_support.h"

namespace ztest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Reads entries as raw bytes and as decoded lines and compares them with content the tests build
// themselves. The byte tests vary the chunk size and the odd requests; the line tests vary line
// ends, code pages, byte order marks and where a 64 KiB piece ends. Further tests cover damaged
// data, refused opens and calls on null or closed handles. Through a byte handle, 0 stands for the
// end as well as for a failure, so the tests compare content or size too.
class ZipRead : public ZipTest {};

// A fixed linear generator: the same bytes on each run, with hardly anything for deflate to gain.
// The arithmetic wraps at 32 bits by design of the unsigned type.
std::string pattern_bytes(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 12345;
  for (auto &c : s) {
    x = x * 1103515245 + 12345;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    c = static_cast<char>(x >> 24);
  }
  return s;
}

TEST_F(ZipRead, BytesComeBackExactInAnyChunkSize) {
  // None of the smaller chunks divides 300001: reads of 7 leave 2 bytes over, and reads of 65536
  // leave 37857. The largest chunk exceeds the whole entry.
  const std::string data = pattern_bytes(300001);
  const auto archive =
      make_archive("b.zip", {{"deflated.bin", data}, {"stored.bin", data, false}, {"e", ""}});
  for (const char *entry : {"deflated.bin", "stored.bin"}) {
    for (int32_t chunk : {7, 4096, 65536, 1 << 20}) {
      std::string got;
      ASSERT_TRUE(read_entry(archive, entry, got, chunk)) << entry << " " << chunk;
      EXPECT_TRUE(got == data) << entry << " chunk " << chunk << " size " << got.size();
    }
  }
}

TEST_F(ZipRead, ByteByByte) {
  const std::string data = pattern_bytes(3000);
  const auto archive = make_archive("b.zip", {{"d", data}});
  std::string got;
  ASSERT_TRUE(read_entry(archive, "d", got, 1));
  EXPECT_TRUE(got == data);
}

TEST_F(ZipRead, SizeZeroNullBufferAndNegativeSize) {
  const auto archive = make_archive("b.zip", {{"t", "0123456789"}, {"empty", ""}});
  zip_ctl_t *h = Zip_Read_Open(u16(archive.string()).c_str(), u"t");
  ASSERT_NE(h, nullptr);
  char buf[16];
  // Size 0 gives -1, unlike the 0 of an end or a failure, and the handle stays usable, as the next
  // reads show.
  EXPECT_EQ(Zip_Read(h, buf, 0), -1);
  EXPECT_EQ(Zip_Read(h, nullptr, 4), 4);  // skipped
  EXPECT_EQ(Zip_Read(h, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "456");
  EXPECT_EQ(Zip_Read(h, buf, -5), 0);  // a failed request ...
  // "789" is still unread, so this 0 comes from the earlier failure and not from the end of the
  // entry.
  EXPECT_EQ(Zip_Read(h, buf, 3), 0);   // ... leaves the handle answering 0
  Zip_Close(h);

  h = Zip_Read_Open(u16(archive.string()).c_str(), u"empty");
  ASSERT_NE(h, nullptr);  // an entry of length 0 opens
  EXPECT_EQ(Zip_Read(h, buf, 16), 0);
  Zip_Close(h);
}

TEST_F(ZipRead, EntryNamesAreExactAndCaseSensitive) {
  const auto archive = make_archive("n.zip", {{"Dir/File.txt", "x"}, {"ünï/cödé", "y"}});
  const std::u16string a = u16(archive.string());
  // Each name is a near miss: other case, file name alone, trailing space, backslash, empty, and a
  // folder that has no entry of its own.
  for (const char16_t *missing :
       {u"dir/file.txt", u"File.txt", u"Dir/File.txt ", u"Dir\\File.txt", u"", u"Dir/"}) {
    EXPECT_EQ(Zip_Read_Open(a.c_str(), missing), nullptr) << u8(missing);
  }
  std::string got;
  ASSERT_TRUE(read_entry(archive, "ünï/cödé", got));
  EXPECT_EQ(got, "y");
  EXPECT_EQ(Zip_Read_Open(a.c_str(), nullptr), nullptr);
  EXPECT_EQ(Zip_Read_Open(nullptr, u"x"), nullptr);
}

// With bom set, a mark at the start of the data chooses the encoding over cp; with bom 0, cp
// decides.
struct LineCase {
  const char *what;
  std::string bytes;
  int bom, cp;
  std::vector<std::u16string> lines;
};

TEST_F(ZipRead, LinesEndAtCrLfAndCrLf) {
  // Strings with zero bytes are given an explicit length, as they would otherwise end at the first
  // zero. Some literals are split so that a following letter is not read as part of a hex escape.
  // The UTF-32 LE mark begins with the UTF-16 LE mark, so the longer one has to be recognised
  // first. In "\n\r\n\r\rx" the ends are LF, CR LF, CR and CR, which gives four empty lines before
  // "x".
  const LineCase cases[] = {
      {"mixed ends", "a\r\nb\rc\nd", 0, 65001, {u"a", u"b", u"c", u"d"}},
      {"final end adds nothing", "a\nb\n", 0, 65001, {u"a", u"b"}},
      {"final CR LF adds nothing", "a\r\n", 0, 65001, {u"a"}},
      {"empty lines kept", "\n\r\n\r\rx", 0, 65001, {u"", u"", u"", u"", u"x"}},
      {"LF CR is two ends", "a\n\rb", 0, 65001, {u"a", u"", u"b"}},
      {"empty entry", "", 0, 65001, {}},
      {"only a line end", "\r\n", 0, 65001, {u""}},
      {"utf-8 text",
       "gr\xC3\xBC\xC3\x9F"
       "e\n\xF0\x9F\x98\x80",
       0,
       65001,
       {u"grüße", u"😀"}},
      {"invalid utf-8 replaced",
       "a\xFF"
       "b\xC3",
       0,
       65001,
       {u"a\uFFFDb\uFFFD"}},
      {"cp 1252", "caf\xE9\r\n\x80", 0, 1252, {u"café", u"€"}},
      {"own mark skipped", "\xEF\xBB\xBFx\ny", 0, 65001, {u"x", u"y"}},
      {"utf-8 mark wins over cp", "\xEF\xBB\xBF\xC3\xA9", 1, 1252, {u"é"}},
      {"utf-8 mark ignored without bom", "\xEF\xBB\xBF", 0, 1252, {u"ï»¿"}},
      {"utf-16 le mark",
       std::string("\xFF\xFE"
                   "a\0\r\0\n\0\xE9\0",
                   10),
       1,
       1252,
       {u"a", u"é"}},
      {"utf-16 be mark", std::string("\xFE\xFF\0a\0\n\0b", 8), 1, 65001, {u"a", u"b"}},
      {"utf-32 le mark",
       std::string("\xFF\xFE\0\0"
                   "a\0\0\0\n\0\0\0\x00\xF6\x01\0",
                   16),
       1,
       65001,
       {u"a", u"😀"}},
      {"utf-32 be mark", std::string("\0\0\xFE\xFF\0\0\0z", 8), 1, 65001, {u"z"}},
      {"utf-16 without mark by cp", std::string("h\0i\0", 4), 0, 1200, {u"hi"}},
      {"mark shorter than four bytes", "\xEF\xBB\xBF", 1, 65001, {}},
  };
  std::vector<Item> items;
  for (size_t i = 0; i < std::size(cases); ++i)
    items.push_back({"case" + std::to_string(i), cases[i].bytes});
  const auto archive = make_archive("lines.zip", items);
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::vector<std::u16string> got;
    // The entry names follow the table's index, so each case reads its own bytes with its own bom
    // and cp.
    ASSERT_TRUE(read_lines(archive, "case" + std::to_string(i), cases[i].bom, cases[i].cp, got))
        << cases[i].what;
    EXPECT_EQ(got, cases[i].lines) << cases[i].what;
  }
}

TEST_F(ZipRead, LineEndsAndCharactersSplitAcrossReadChunks) {
  // The reader takes the entry in 64 KiB pieces: put a CR LF pair and a multi-byte character
  // across each boundary.
  std::string text;
  std::vector<std::u16string> expected;
  for (size_t boundary : {65536u, 131072u}) {
    // The first fill is 65535, which puts CR at offset 65535 and LF at 65536. The text is then
    // 65537 long, so the second fill is 65534, with CR at 131071 and LF at 131072.
    const size_t fill = boundary - 1 - text.size();
    text += std::string(fill, 'x') + "\r\n";
    expected.push_back(std::u16string(fill, u'x'));
  }
  const size_t fill = 196608 - 1 - text.size();
  // Follows 65534 letters, so the two bytes of "é" fall at offsets 196607 and 196608, on either
  // side of the third boundary.
  text += std::string(fill, 'y') + "\xC3\xA9\n";
  expected.push_back(std::u16string(fill, u'y') + u"é");
  text += "tail";
  expected.push_back(u"tail");
  const auto archive = make_archive("split.zip", {{"s", text}});
  std::vector<std::u16string> got;
  ASSERT_TRUE(read_lines(archive, "s", 0, 65001, got));
  // Compared as a bool so that a failure does not print lines of 64 KiB.
  EXPECT_TRUE(got == expected) << got.size();
}

// More lines than the read-ahead holds, short and very long mixed, so that every prepared slot is
// reused, some after giving back the storage of a long line.
TEST_F(ZipRead, ManyLinesOfMixedLengthsComeBackInOrder) {
  std::string text;
  std::vector<std::u16string> expected;
  for (int i = 0; i < 3000; ++i) {
    // Every 97th line, starting with the first, has 40000 characters or more; the others have 0 to
    // 12, so empty lines occur too.
    const size_t length = i % 97 == 0 ? 40000 + i : static_cast<size_t>(i % 13);
    const char c = static_cast<char>('a' + i % 26);
    text += std::string(length, c) + "\n";
    expected.push_back(std::u16string(length, static_cast<char16_t>(c)));
  }
  const auto archive = make_archive("mixed.zip", {{"m", text}});
  std::vector<std::u16string> got;
  ASSERT_TRUE(read_lines(archive, "m", 0, 65001, got));
  // The count is checked first because the loop indexes expected by the size of got.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(got[i] == expected[i]) << "line " << i;
}

TEST_F(ZipRead, LineOpenRefusesUnknownCodePage) {
  const auto archive = make_archive("l.zip", {{"t", "x"}});
  EXPECT_EQ(Zip_ReadLine_Open(u16(archive.string()).c_str(), u"t", 0, 4242), nullptr);
  EXPECT_EQ(Zip_ReadLine_Open(u16(archive.string()).c_str(), u"missing", 0, 65001), nullptr);
  // -1 is accepted as a code page where 4242 is refused.
  zip_ctl_t *h = Zip_ReadLine_Open(u16(archive.string()).c_str(), u"t", 0, -1);
  ASSERT_NE(h, nullptr);
  char *line = Zip_ReadLine(h, 65001);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "x");
  free(line);
  EXPECT_EQ(Zip_ReadLine(h, 65001), nullptr);
  Zip_Close(h);
}

TEST_F(ZipRead, DamagedCompressedDataFailsTheRead) {
  // The noise hardly compresses, so its packed form is far longer than the 400 bytes reached
  // below, and the damage lands inside the compressed data and not in the headers after it.
  const std::string data = pattern_bytes(5000) + std::string(50000, 'a');
  const auto archive = make_archive("d.zip", {{"victim", data}});
  std::string bytes = read_file(archive);
  // The compressed data follows the 30-byte local header and the 6-byte name.
  for (size_t i = 36 + 100; i < 36 + 400; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
  write_file(path("bad.zip"), bytes);
  // A failed read answers 0 like the end of the entry; the bytes before it are not the data.
  std::string got;
  // True although the data is damaged, since the entry opens; only the size gives the failure
  // away.
  EXPECT_TRUE(read_entry(path("bad.zip"), "victim", got));
  EXPECT_NE(got.size(), data.size());
  // The line reader stops at the damage, and stays stopped.
  zip_ctl_t *h = Zip_ReadLine_Open(wpath("bad.zip").c_str(), u"victim", 0, 65001);
  ASSERT_NE(h, nullptr);
  std::u16string text;
  // Whatever lines came before the damage are handed out as usual, and each must be freed.
  while (wchar16_t *line = Zip_ReadWLine(h)) {
    text += line;
    free(line);
  }
  EXPECT_LT(text.size(), data.size());
  EXPECT_EQ(Zip_ReadWLine(h), nullptr);
  Zip_Close(h);
}

TEST_F(ZipRead, NullAndClosedHandlesAnswerWithFailure) {
  const auto archive = make_archive("h.zip", {{"t", "x"}});
  zip_ctl_t *h = Zip_Read_Open(u16(archive.string()).c_str(), u"t");
  ASSERT_NE(h, nullptr);
  Zip_Close(h);
  char buf[4];
  zip_wlist_t e;
  // The second round passes the old value of a handle that is already closed. The calls must
  // recognise it as no longer valid and answer just as they do for null.
  for (zip_ctl_t *bad : {static_cast<zip_ctl_t *>(nullptr), h}) {
    EXPECT_EQ(Zip_Read(bad, buf, 4), 0);
    // e is not set here and holds no names to free, since nothing is listed.
    EXPECT_EQ(Zip_ReadWList(bad, &e), 0);
    EXPECT_EQ(Zip_ReadWLine(bad), nullptr);
    EXPECT_EQ(Zip_ReadLine(bad, 65001), nullptr);
    EXPECT_EQ(Zip_Write(bad, buf, 4), 0);
    EXPECT_EQ(Zip_WriteWLine(bad, u"x"), 0u);
    EXPECT_EQ(Zip_WriteLine(bad, "x", 65001), 0u);
    // Closing null, or the same handle a second time, must do nothing.
    Zip_Close(bad);  // ignored
  }
}

}  // namespace
}  // namespace ztest
