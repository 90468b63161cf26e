// window.external's argument conversion, the colour text and the filter list, without a page.
#include "page_call.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

namespace {

using namespace kx::orvex::html;

QJsonArray json(const char *text) { return QJsonDocument::fromJson(text).array(); }

TEST(PageCall, ArgumentsConvertLikeAScriptBridgeOrFail) {
  // i0 is the first converted argument and s_last the text of the last one; rows with ok false
  // leave both unused. The rows pin the rules: 2147483648 is one past the int32_t maximum and
  // fails instead of wrapping, null fails for "i" and "s" alike, and the argument count must equal
  // the signature's length.
  struct Case {
    const char *args;
    const char *signature;
    bool ok;
    int32_t i0;
    QString s_last;
  } cases[] = {
      {R"([1, 2, "m"])", "iis", true, 1, "m"},
      {R"(["5", true, 7])", "iis", true, 5, "7"},
      {R"([2.5, 0, 1.5])", "iis", true, 2, "1.5"},  // to nearest, ties to even
      {R"([-3.6, 0, false])", "iis", true, -4, "false"},
      {R"([2147483647, 0, ""])", "iis", true, 2147483647, ""},
      {R"([2147483648, 0, ""])", "iis", false, 0, ""},
      {R"(["x", 0, ""])", "iis", false, 0, ""},
      {R"([null, 0, ""])", "iis", false, 0, ""},
      {R"([1, 0, null])", "iis", false, 0, ""},
      {R"([1, 0, {}])", "iis", false, 0, ""},
      {R"([1, 0])", "iis", false, 0, ""},
      {R"([1, 0, "", 4])", "iis", false, 0, ""},
      {R"([])", "i", false, 0, ""},
  };
  for (const Case &c : cases) {
    std::vector<Arg> out;
    QString error;
    const bool ok = convert_args(json(c.args), c.signature, &out, &error);
    EXPECT_EQ(ok, c.ok) << c.args;
    if (!ok) {
      // A refusal must come with a message, and the output is not looked at after one.
      EXPECT_FALSE(error.isEmpty()) << c.args;
      continue;
    }
    EXPECT_EQ(out[0].i, c.i0) << c.args;
    EXPECT_EQ(out.back().s, c.s_last) << c.args;
  }
}

TEST(PageCall, ColourTextNamedAndArgb) {
  EXPECT_EQ(color_text(0xFF000000u, QStringLiteral("Black")), QStringLiteral("Color [Black]"));
  // With no name the bytes are written from the top down: 0xFF, 0x12, 0x34, 0x56 give 255, 18, 52,
  // 86.
  EXPECT_EQ(color_text(0xFF123456u, QString()), QStringLiteral("Color [A=255, R=18, G=52, B=86]"));
}

TEST(PageCall, FilterBecomesZeroSeparatedPairs) {
  std::u16string list;
  ASSERT_TRUE(filter_list(QStringLiteral("Text|*.txt|All|*.*"), &list));
  // The length is given because the literal holds zeros: 4+1+5+1+3+1+3+1 for the parts and their
  // ends, plus the closing zero, make 20.
  EXPECT_EQ(list, std::u16string(u"Text\0*.txt\0All\0*.*\0\0", 20));
  EXPECT_FALSE(filter_list(QStringLiteral("Text|*.txt|All"), &list));
  // An empty part would put two zeros together, which is how the list ends.
  EXPECT_FALSE(filter_list(QStringLiteral("Text||All|*.*"), &list));
  // A zero inside a part would shift every pair after it (found by the page_call fuzz target).
  EXPECT_FALSE(filter_list(QStringLiteral("Te") + QChar(0) + QStringLiteral("xt|*.txt"), &list));
  ASSERT_TRUE(filter_list(QString(), &list));
  EXPECT_EQ(list, std::u16string(1, u'\0'));
}

TEST(PageCall, JavaScriptLiteralsEscapeEverything) {
  // The expected text is a raw string, so its backslashes are real characters: the quote and the
  // newline each become two.
  EXPECT_EQ(js_args({QStringLiteral("a\"b"), QStringLiteral("</script>\n")}),
            QStringLiteral(R"("a\"b","</script>\n")"));
}

}  // namespace
