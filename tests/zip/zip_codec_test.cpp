// The text decoder and line splitter alone, fed in every possible piece size, so that
// sequences and line ends cut between two reads are covered for each encoding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "line_encoder.h"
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
  kx::zip::LineEncoder e;
  EXPECT_FALSE(e.init(77777));
}

// Bytes from the code pages' published tables; a character the code page has no bytes for
// becomes its default character '?', a lone surrogate U+FFFD in the Unicode code pages.
struct EncodeCase {
  int cp;
  std::u16string text;
  std::string bytes;
};

const EncodeCase kEncodeCases[] = {
    {1252, u"caf\u00e9 \u20ac\u2122", "caf\xE9 \x80\x99"},
    {1252, u"\u65e5\u672c", "??"},
    {1252, u"a\u0141", "a?"},  // L with stroke: 1250 has it, 1252 does not
    {1250, u"a\u0141", "a\xA3"},
    {1251, u"\u0416\u0436", "\xC6\xE6"},
    {20866, u"\u0416", "\xF6"},
    {437, u"\u00fc\u2591", "\x81\xB0"},
    {28605, u"\u20ac", "\xA4"},
    {20127, u"\u00fcx", "?x"},
    {932, u"\u65e5\u672c", "\x93\xFA\x96\x7B"},
    {932, u"\u0141\u65e5", "?\x93\xFA"},
    {932, std::u16string{u'a', char16_t(0xD800), u'b'}, "a?b"},
    {65001, u"a\u00e9\u20ac\U0001F600", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {65001, std::u16string{u'x', char16_t(0xD800), u'y'}, "x\xEF\xBF\xBDy"},
    {65001, std::u16string{u'x', char16_t(0xDC00)}, "x\xEF\xBF\xBD"},
    {1200, u"a\U0001F600", std::string("a\0\x3D\xD8\x00\xDE", 6)},
    {1201, u"a\u20ac", std::string("\0a\x20\xAC", 4)},
    {1200, std::u16string{char16_t(0xD800)}, "\xFD\xFF"},
    {1201, std::u16string{char16_t(0xDC00), u'a'}, std::string("\xFF\xFD\0a", 4)},
    {12001, u"\u20ac", std::string("\0\0\x20\xAC", 4)},
    {12000, std::u16string{char16_t(0xDFFF), u'z'}, std::string("\xFD\xFF\0\0z\0\0\0", 8)},
};

TEST(ZipLineEncoder, CodePageBytesWithTheDefaultCharacterForWhatIsMissing) {
  for (const auto &c : kEncodeCases) {
    const auto n = &c - kEncodeCases;
    kx::zip::LineEncoder e;
    ASSERT_TRUE(e.init(c.cp)) << c.cp;
    std::string out = "kept";
    EXPECT_TRUE(e.encode(c.text, out)) << c.cp << " case " << n;
    EXPECT_EQ(out, "kept" + c.bytes) << c.cp << " case " << n;
  }
}

// Every character a single-byte code page decodes to comes back as its byte.
TEST(ZipLineEncoder, SingleByteCodePagesRoundTripEveryByte) {
  for (int cp : {1250, 1251, 1252, 1253, 1257, 437, 866, 28591, 28605, 20866}) {
    kx::zip::LineEncoder e;
    ASSERT_TRUE(e.init(cp));
    for (int b = 1; b < 256; ++b) {
      const std::string in(1, static_cast<char>(b));
      kx::zip::TextDecoder d;
      ASSERT_TRUE(d.init(cp, false));
      std::u16string text;
      d.decode(in.data(), 1, text);
      d.finish(text);
      if (text == u"\uFFFD") continue;  // no character there
      std::string out;
      EXPECT_TRUE(e.encode(text, out)) << cp << " byte " << b;
      EXPECT_EQ(out, in) << cp << " byte " << b;
    }
  }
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
