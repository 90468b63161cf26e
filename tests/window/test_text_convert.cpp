// The text helpers of table 0: code pages and CR/LF conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "text_convert.h"

namespace {

std::u16string take(wchar16_t *p) {
  std::u16string s = p ? std::u16string(p) : u"<null>";
  std::free(p);
  return s;
}

std::string take(char *p) {
  std::string s = p ? std::string(p) : "<null>";
  std::free(p);
  return s;
}

TEST(CrLf, WideAndByteFormsConvertAsDocumented) {
  struct Case {
    const char *src, *crlf2cr, *cr2crlf;
  } cases[] = {
      {"a\r\nb\rc\r", "a\nb\nc\r", "a\r\nb\r\nc\r"},
      {"a\nb\r\nc\rd\r", "a\nb\nc\nd\r", "a\r\nb\r\nc\r\nd\r"},
      {"", "", ""},
      {"\r", "\r", "\r"},
      {"\n\n", "\n\n", "\r\n\r\n"},
      {"\r\r\n", "\n\n", "\r\n\r\n"},
      {"plain", "plain", "plain"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.src);
    EXPECT_EQ(take(sbcs_crlf2cr(nullptr, c.src)), c.crlf2cr);
    EXPECT_EQ(take(sbcs_cr2crlf(nullptr, c.src)), c.cr2crlf);
    std::u16string wsrc(c.src, c.src + std::strlen(c.src));
    std::u16string w1(c.crlf2cr, c.crlf2cr + std::strlen(c.crlf2cr));
    std::u16string w2(c.cr2crlf, c.cr2crlf + std::strlen(c.cr2crlf));
    EXPECT_EQ(take(wcs_crlf2cr(nullptr, wsrc.c_str())), w1);
    EXPECT_EQ(take(wcs_cr2crlf(nullptr, wsrc.c_str())), w2);
    EXPECT_EQ(take(mbcs_crlf2cr(nullptr, c.src, 65001)), c.crlf2cr);
    EXPECT_EQ(take(mbcs_cr2crlf(nullptr, c.src, 65001)), c.cr2crlf);
  }
}

TEST(CrLf, InPlaceAndCallerBuffers) {
  char16_t w[] = u"x\r\ny\rz";
  EXPECT_EQ(wcs_crlf2cr(w, w), w);
  EXPECT_EQ(std::u16string(w), u"x\ny\nz");
  char s[] = "1\r\n2\r\n";
  EXPECT_EQ(sbcs_crlf2cr(s, s), s);
  EXPECT_STREQ(s, "1\n2\n");
  char out[32];
  EXPECT_EQ(sbcs_cr2crlf(out, "a\nb"), out);
  EXPECT_STREQ(out, "a\r\nb");
  char mb[32];
  EXPECT_EQ(mbcs_cr2crlf(mb, "\xc3\xa9\n", 65001), mb);
  EXPECT_STREQ(mb, "\xc3\xa9\r\n");
}

// In UTF-7 "%" may be written directly or in base 64; re-encoding can make the text longer
// than the caller's, and dst may be src: such a result is refused instead of written past it.
TEST(CrLf, CallerBufferIsNeverOverrun) {
  char text[] = "a+-b +%%%AOk-";  // found by the codepage fuzz target
  const std::string before = text;
  EXPECT_EQ(mbcs_crlf2cr(text, text, 65000), nullptr);
  EXPECT_EQ(before, text);
  EXPECT_EQ(take(mbcs_crlf2cr(nullptr, text, 65000)), "a+-b +ACUAJQAl-AOk-");
  char room[2 * sizeof "%%%%%%%%" - 1];
  EXPECT_EQ(mbcs_cr2crlf(room, "%%%%%%%%", 65000), nullptr);
  char fits[] = "x\r\ny";
  EXPECT_EQ(mbcs_crlf2cr(fits, fits, 65000), fits);
  EXPECT_STREQ(fits, "x\ny");
}

TEST(CodePages, RoundTripsAndFailures) {
  // UTF-8, a Windows single-byte page, a double-byte page, UTF-16 and the locale's (-1).
  EXPECT_EQ(take(mbcs2wcs("gr\xc3\xbc\xc3\x9f \xe2\x82\xac", 65001)), u"grüß €");
  EXPECT_EQ(take(wcs2mbcs(u"grüß €", 65001)), "gr\xc3\xbc\xc3\x9f \xe2\x82\xac");
  EXPECT_EQ(take(wcs2mbcs(u"grüß €", 1252)), "gr\xfc\xdf \x80");
  EXPECT_EQ(take(mbcs2wcs("gr\xfc\xdf \x80", 1252)), u"grüß €");
  EXPECT_EQ(take(wcs2mbcs(u"日本", 932)), "\x93\xfa\x96\x7b");
  EXPECT_EQ(take(mbcs2wcs("\x93\xfa\x96\x7b", 932)), u"日本");
  EXPECT_EQ(take(wcs2mbcs(u"aé", -1)), "a\xc3\xa9");
  // Empty sources give a fresh empty string.
  EXPECT_EQ(take(wcs2mbcs(u"", 1252)), "");
  EXPECT_EQ(take(mbcs2wcs("", 932)), u"");
  // Invalid input fails; an unknown code page fails.
  EXPECT_EQ(take(mbcs2wcs("\xff\xfe", 65001)), u"<null>");
  EXPECT_EQ(take(mbcs2wcs("\xe2\x82", 65001)), u"<null>");
  EXPECT_EQ(take(mbcs2wcs("\x93", 932)), u"<null>");
  EXPECT_EQ(take(wcs2mbcs(u"a", 12345)), "<null>");
  EXPECT_EQ(take(mbcs_crlf2cr(nullptr, "\xff", 65001)), "<null>");
}

TEST(CodePages, UnrepresentableCharactersBecomeTheDefaultCharacter) {
  EXPECT_EQ(take(wcs2mbcs(u"a€b", 28591)), "a?b");
  EXPECT_EQ(take(wcs2mbcs(u"x日y", 1252)), "x?y");
  EXPECT_EQ(take(wcs2mbcs(u"\U0001F600!", 1252)), "?!");  // a surrogate pair is one character
  EXPECT_EQ(take(wcs2mbcs(u"é", 20127)), "?");
}

// Allocations fail from the n-th on; every function must then return null and release what
// it took (LeakSanitizer checks the latter in the sanitizer run).
int g_left = -1;
void *failing_alloc(size_t n) {
  if (g_left == 0) return nullptr;
  if (g_left > 0) --g_left;
  return std::malloc(n);
}

TEST(OutOfMemory, EveryFailurePointGivesNull) {
  kx::orvex::text_alloc = failing_alloc;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    g_left = k;
    char *a = mbcs_crlf2cr(nullptr, "a\r\nb", 65001);
    g_left = k;
    char *b = mbcs_cr2crlf(nullptr, "a\nb", 1252);
    if (k < 3) {  // three allocations are needed: wide copy, converted copy, result
      EXPECT_EQ(a, nullptr);
      EXPECT_EQ(b, nullptr);
    } else {
      EXPECT_STREQ(a, "a\nb");
      EXPECT_STREQ(b, "a\r\nb");
    }
    std::free(a);
    std::free(b);
  }
  g_left = 0;
  EXPECT_EQ(wcs2mbcs(u"x", 65001), nullptr);
  EXPECT_EQ(mbcs2wcs("x", 65001), nullptr);
  EXPECT_EQ(wcs_crlf2cr(nullptr, u"x"), nullptr);
  EXPECT_EQ(sbcs_cr2crlf(nullptr, "x"), nullptr);
  kx::orvex::text_alloc = std::malloc;
  g_left = -1;
}

}  // namespace
