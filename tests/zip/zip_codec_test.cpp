// The text decoder and line splitter alone, fed in every possible piece size, so that
// sequences and line ends cut between two reads are covered for each encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line_reader.h"
#include "text_codec.h"

namespace {

struct DecodeCase {
  const char *what;
  int cp;
  bool bom;
  std::string bytes;
  std::u16string text;
};

const DecodeCase kDecodeCases[] = {
    {"utf-8", 65001, false, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", u"aé€😀z"},
    {"utf-8 surrogate bytes", 65001, false, "\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"},
    {"utf-8 overlong", 65001, false, "\xC0\xAFq", u"\uFFFD\uFFFDq"},
    {"utf-8 cut at end", 65001, false, "ok\xF0\x9F\x98", u"ok\uFFFD"},
    {"shift-jis", 932, false, "\x93\xFA\x96\x7B\x8C\xEA", u"日本語"},
    {"iso-2022-jp shifts", 50220, false, "a\x1B$BF|K\\\x1B(Bb", u"a日本b"},
    {"cp1252 undefined byte", 1252, false, "x\x81y", u"x\uFFFDy"},
    {"utf-16be by mark", 1252, true, std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), u"😀"},
    {"utf-16le odd tail", 1200, false, std::string("a\0b", 3), u"a\uFFFD"},
    {"utf-32 out of range", 12000, false, std::string("\0\0\x11\0A\0\0\0", 8), u"\uFFFDA"},
};

std::u16string decode_in_pieces(const DecodeCase &c, size_t piece) {
  kx::zip::TextDecoder d;
  EXPECT_TRUE(d.init(c.cp, c.bom)) << c.what;
  std::u16string out;
  for (size_t at = 0; at < c.bytes.size(); at += piece)
    d.decode(c.bytes.data() + at, std::min(piece, c.bytes.size() - at), out);
  d.finish(out);
  return out;
}

TEST(ZipTextDecoder, SameTextWhateverThePieceSize) {
  for (const auto &c : kDecodeCases) {
    for (size_t piece = 1; piece <= c.bytes.size() + 1; ++piece)
      EXPECT_EQ(decode_in_pieces(c, piece), c.text) << c.what << " in pieces of " << piece;
  }
}

TEST(ZipTextDecoder, UnknownCodePageIsRefused) {
  kx::zip::TextDecoder d;
  EXPECT_FALSE(d.init(1, false));
  EXPECT_FALSE(d.init(-2, true));
  kx::zip::TextEncoder e;
  EXPECT_FALSE(e.init(77777));
}

TEST(ZipLineReader, LineEndsCutBetweenReads) {
  const std::string text = "one\r\ntwo\rthree\n\r\nfour\r";
  const std::vector<std::u16string> expected{u"one", u"two", u"three", u"", u"four"};
  for (size_t piece = 1; piece <= text.size(); ++piece) {
    size_t at = 0;
    kx::zip::LineReader reader([&](char *buf, size_t n) -> int64_t {
      const size_t k = std::min({n, piece, text.size() - at});
      std::copy_n(text.data() + at, k, buf);
      at += k;
      return static_cast<int64_t>(k);
    });
    ASSERT_TRUE(reader.init(65001, false));
    std::vector<std::u16string> lines;
    std::u16string_view line;
    while (reader.next(line) == kx::zip::LineReader::Result::kLine) lines.emplace_back(line);
    EXPECT_EQ(lines, expected) << "pieces of " << piece;
  }
}

TEST(ZipLineReader, ReadFailureIsFinal) {
  int calls = 0;
  kx::zip::LineReader reader([&](char *buf, size_t) -> int64_t {
    if (++calls == 1) {
      std::copy_n("ab\ncd", 5, buf);
      return 5;
    }
    return -1;
  });
  ASSERT_TRUE(reader.init(65001, false));
  std::u16string_view line;
  ASSERT_EQ(reader.next(line), kx::zip::LineReader::Result::kLine);
  EXPECT_EQ(line, u"ab");
  EXPECT_EQ(reader.next(line), kx::zip::LineReader::Result::kError);  // "cd" is not complete
  EXPECT_EQ(reader.next(line), kx::zip::LineReader::Result::kError);
}

}  // namespace
