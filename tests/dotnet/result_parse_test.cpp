// Parsing of result texts and the engine's text form.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "jscript_engine.h"
#include "result_store.h"

namespace kx::dotnet {
namespace {

// Number parsing is checked from tables of text and expected value, where an empty optional means
// the text must be refused. store_parsed is then checked through a cdc_call_t record, whose
// req_ret picks the field of ret that receives the number. The last test sends UTF-16 text through
// CESU-8 and back, and also feeds the decoder ordinary UTF-8.
TEST(ResultParse, Integers) {
  struct Case {
    std::u16string_view text;
    std::optional<uint64_t> u;
    std::optional<int64_t> s;
  };
  const Case cases[] = {
      {u"42", 42, 42},
      {u"  +42\t", 42, 42},
      {u"-42", std::nullopt, -42},
      {u"-0", 0, 0},
      {u"3.5", std::nullopt, std::nullopt},
      {u"", std::nullopt, std::nullopt},
      {u"-", std::nullopt, std::nullopt},
      {u"1 2", std::nullopt, std::nullopt},
      {u"18446744073709551615", UINT64_MAX, std::nullopt},
      {u"18446744073709551616", std::nullopt, std::nullopt},
      {u"9223372036854775807", 9223372036854775807ull, INT64_MAX},
      {u"-9223372036854775808", std::nullopt, INT64_MIN},
      {u"-9223372036854775809", std::nullopt, std::nullopt},
      {u"0x10", std::nullopt, std::nullopt},
      {u"\uff11", std::nullopt, std::nullopt},  // full-width digit
  };
  for (const Case &c : cases) {
    // Narrowing keeps only the low byte of a unit, so U+FF11 shows as 0x11; that is enough for a
    // trace label.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Both parsers get each text because their ranges differ: -42 fits only the signed one,
    // 18446744073709551615 only the unsigned one.
    EXPECT_EQ(parse_u64(c.text), c.u);
    EXPECT_EQ(parse_s64(c.text), c.s);
  }
}

TEST(ResultParse, Doubles) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::u16string_view text;
    std::optional<double> v;
  };
  const Case cases[] = {
      {u"3.5", 3.5},          {u" -2.5e3 ", -2500.0},   {u"1,234.5", 1234.5},
      {u".5", 0.5},           {u"1e400", inf},          {u"-1e400", -inf},
      {u"1e-400", 0.0},       {u"Infinity", inf},       {u"-Infinity", -inf},
      {u"abc", std::nullopt}, {u"1.2.3", std::nullopt}, {u"1e", std::nullopt},
      {u"", std::nullopt},    {u"1.5,0", std::nullopt}, {u",5", std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Overflow and underflow are values, not refusals: 1e400 gives infinity and 1e-400 gives 0.
    EXPECT_EQ(parse_double(c.text), c.v);
  }
  // NaN compares unequal to itself, so it cannot be a row of the table above.
  auto nan = parse_double(u"NaN");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(ResultParse, StoreParsedGivesZeroForBadText) {
  cdc_call_t rec{};
  rec.req_ret = CDC_RET_DBL;
  // Starts nonzero so that the 0.0 expected below must have been written by store_parsed.
  rec.ret.dbl = 7;
  store_parsed(rec, u"x");
  EXPECT_EQ(rec.ret.dbl, 0.0);
  rec.req_ret = CDC_RET_S64;
  store_parsed(rec, u"-12");
  EXPECT_EQ(rec.ret.s64, -12);
}

TEST(EngineText, RoundTripKeepsEveryUnit) {
  const std::u16string samples[] = {u"", u"plain", u"\u00e9\u4e2d", u"\U0001F600",
                                    std::u16string(1, u'\xD800') + u"x"};  // a lone surrogate
  for (const auto &s : samples) EXPECT_EQ(cesu8_to_utf16(utf16_to_cesu8(s)), s);
  // A 4-byte UTF-8 sequence becomes a surrogate pair; a broken one becomes U+FFFD.
  EXPECT_EQ(cesu8_to_utf16("\xF0\x9F\x98\x80"), u"\U0001F600");
  // 0xC3 opens a two-byte sequence that the text ends too early to finish.
  EXPECT_EQ(cesu8_to_utf16("a\xC3"), u"a\uFFFD");
}

}  // namespace
}  // namespace kx::dotnet
