// Mapping fontconfig's faces onto Windows enumeration entries, over the test's own font
// configuration (Liberation, DejaVu and Noto Sans CJK files only).
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "font_constants.h"
#include "font_enumeration.h"
#include "font_test_support.h"
#include "generic_families.h"

namespace kx::pickers {
namespace {

using test::text;

std::vector<font_enum_t> all_fonts(uint8_t charset = kDefaultCharset) {
  LOGFONTW request{};
  request.lfCharSet = charset;
  return enumerate_fonts(request);
}

std::vector<font_enum_t> of_face(const std::vector<font_enum_t> &fonts, const std::string &face) {
  std::vector<font_enum_t> out;
  for (const auto &f : fonts)
    if (text(f.elf.elfLogFont.lfFaceName) == face) out.push_back(f);
  return out;
}

std::vector<std::string> scripts(const std::vector<font_enum_t> &entries) {
  std::vector<std::string> out;
  for (const auto &e : entries) out.push_back(text(e.elf.elfScript));
  return out;
}

bool has(const std::vector<std::string> &list, const std::string &s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

TEST(FontMapping, FacesOfTheFixedSet) {
  // pitch-and-family: variable 2 / fixed 1 | Roman 0x10, Swiss 0x20, Modern 0x30.
  const struct {
    const char *face;
    uint8_t pf;
    std::vector<std::string> scripts;  // must be offered
  } cases[] = {
      {"Liberation Sans", 0x22, {"Western", "Central European", "Cyrillic", "Greek", "Hebrew"}},
      {"Liberation Serif", 0x12, {"Western", "Cyrillic", "Greek"}},
      {"Liberation Mono", 0x31, {"Western", "Cyrillic"}},
      {"DejaVu Sans", 0x22, {"Western", "Arabic", "Hebrew"}},
      {"DejaVu Serif", 0x12, {"Western", "Greek"}},
      {"DejaVu Sans Mono", 0x31, {"Western", "Cyrillic"}},
      {"Noto Sans CJK JP",
       0x22,
       {"Western", "Japanese", "CHINESE_GB2312", "Hangul", "CHINESE_BIG5"}},
  };
  const auto fonts = all_fonts();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.face);
    const auto entries = of_face(fonts, c.face);
    ASSERT_FALSE(entries.empty());
    for (const auto &s : c.scripts) EXPECT_TRUE(has(scripts(entries), s)) << s;
    for (const auto &e : entries) {
      const LOGFONTW &lf = e.elf.elfLogFont;
      EXPECT_EQ(lf.lfPitchAndFamily, c.pf);
      EXPECT_EQ(e.font_type, kTrueTypeFontType);  // scalable outlines
      EXPECT_EQ(lf.lfWeight, 400);                // the regular face speaks for the family
      EXPECT_EQ(lf.lfItalic, 0);
      EXPECT_STREQ(QString::fromUtf16(script_name(lf.lfCharSet)).toUtf8().constData(),
                   text(e.elf.elfScript).c_str());
    }
  }
  // A Latin face covers no CJK script, and the regular face's names are reported.
  const auto sans = of_face(fonts, "Liberation Sans");
  EXPECT_FALSE(has(scripts(sans), "Japanese"));
  EXPECT_EQ(text(sans[0].elf.elfFullName), "Liberation Sans");
  EXPECT_EQ(text(sans[0].elf.elfStyle), "Regular");
  EXPECT_EQ(scripts(sans).front(), "Western");
}

TEST(FontMapping, EveryFaceAndScriptOnceInNameOrder) {
  const auto fonts = all_fonts();
  std::map<std::pair<std::string, std::string>, int> seen;
  std::string last_face;
  for (const auto &f : fonts) {
    const std::string face = text(f.elf.elfLogFont.lfFaceName);
    const int n = ++seen[std::make_pair(face, text(f.elf.elfScript))];
    EXPECT_EQ(n, 1) << face;
    EXPECT_LE(last_face, face);
    last_face = face;
  }
  // Only the chosen files: no face outside the three collections.
  for (const auto &[key, n] : seen)
    EXPECT_TRUE(key.first.starts_with("Liberation") || key.first.starts_with("DejaVu") ||
                key.first.starts_with("Noto Sans"))
        << key.first;
}

TEST(FontMapping, RequestCharsetLimitsTheEnumeration) {
  const auto japanese = all_fonts(kShiftJisCharset);
  ASSERT_FALSE(japanese.empty());
  for (const auto &f : japanese) {
    EXPECT_EQ(f.elf.elfLogFont.lfCharSet, kShiftJisCharset);
    EXPECT_TRUE(text(f.elf.elfLogFont.lfFaceName).starts_with("Noto Sans"));
  }
  EXPECT_FALSE(of_face(japanese, "Noto Sans CJK JP").empty());
  const auto cyrillic = all_fonts(kRussianCharset);
  EXPECT_EQ(of_face(cyrillic, "Liberation Serif").size(), 1u);
  EXPECT_TRUE(all_fonts(kThaiCharset).empty());
  // A character set with no script (999 arrives as its low byte, 231) offers every script, as
  // the default one does, instead of nothing to choose from.
  for (const uint8_t unknown : {uint8_t(999 & 0xFF), uint8_t(77)}) {
    const auto fonts = all_fonts(unknown);
    EXPECT_EQ(fonts.size(), all_fonts().size()) << int(unknown);
  }
}

TEST(FontMapping, FamilyFromFontconfigsGenericNames) {
  FcConfig *config = FcConfigGetCurrent();
  const struct {
    const char16_t *face;
    bool fixed;
    uint8_t bits;
  } cases[] = {
      {u"Liberation Serif", false, kFamilyRoman},  {u"DejaVu Sans", false, kFamilySwiss},
      {u"DejaVu Sans Mono", false, kFamilyModern}, {u"Comic Sans MS", false, kFamilyScript},
      {u"Impact", false, kFamilyDecorative},       {u"Liberation Sans", true, kFamilyModern},
      {u"No Such Face Here", false, kFamilySwiss},  // fontconfig's default generic
  };
  for (const auto &c : cases)
    EXPECT_EQ(family_bits_of(config, c.face, c.fixed), c.bits) << text(c.face);
}

TEST(FontMapping, AliasesOfAConfigurationText) {
  const std::string xml = R"(<?xml version="1.0"?>
<fontconfig>
  <alias binding="same"><family>Old Roman</family><default><family>serif</family></default></alias>
  <alias><family>Hand Face</family><prefer><family>Other Face</family></prefer>
         <default><family>cursive</family><family>sans-serif</family></default></alias>
  <alias><family>Two Names</family><family>Second Name</family>
         <accept><family>fantasy</family></accept></alias>
  <alias><family>Old Roman</family><default><family>monospace</family></default></alias>
  <alias><family>Emoji Face</family><default><family>emoji</family></default></alias>
  <match><test name="family"><string>Plain</string></test>
         <edit name="family"><string>serif</string></edit></match>
</fontconfig>)";
  const struct {
    const char16_t *face;
    Generic want;
  } cases[] = {
      {u"Old Roman", Generic::kSerif},  // the first alias wins
      {u"oldroman", Generic::kSerif},   // case and blanks do not count
      {u"Hand Face", Generic::kCursive},
      {u"Other Face", Generic::kNone},  // a preferred family is not assigned a generic
      {u"Two Names", Generic::kFantasy},
      {u"Second Name", Generic::kFantasy},
      {u"Emoji Face", Generic::kOther},
      {u"Plain", Generic::kNone},  // only aliases assign
      {u"serif", Generic::kNone},
  };
  for (const auto &c : cases)
    EXPECT_EQ(generic_in_config_text(xml, c.face), c.want) << text(c.face);
  EXPECT_EQ(generic_in_config_text("<fontconfig><alias>", u"x"), Generic::kNone);  // cut short
}

TEST(FontMapping, EntriesOfFaceFacts) {
  FaceFacts bitmap;
  bitmap.family = u"Fixed Bitmap Face With A Name Longer Than Thirty-One";
  bitmap.outline = false;
  bitmap.fixed_pitch = true;
  bitmap.family_bits = kFamilyModern;
  bitmap.weight = 700;
  bitmap.italic = true;
  bitmap.charsets = {kAnsiCharset, kRussianCharset};
  const auto all = enumerate_faces({bitmap}, kDefaultCharset);
  ASSERT_EQ(all.size(), 2u);
  const LOGFONTW &lf = all[1].elf.elfLogFont;
  EXPECT_EQ(all[1].font_type, kRasterFontType);  // bitmaps are raster fonts
  EXPECT_EQ(lf.lfOutPrecision, 1);
  EXPECT_EQ(lf.lfCharSet, kRussianCharset);
  EXPECT_EQ(lf.lfPitchAndFamily, 0x31);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(text(lf.lfFaceName), "Fixed Bitmap Face With A Name L");  // 31 units and the end
  EXPECT_EQ(lf.lfFaceName[31], 0);
  EXPECT_EQ(text(all[1].elf.elfScript), "Cyrillic");
  EXPECT_EQ(enumerate_faces({bitmap}, kGreekCharset).size(), 0u);
}

TEST(FontMapping, FaceWithoutLanguagesIsSymbol) {
  FcPattern *p = FcPatternCreate();
  FcLangSet *none = FcLangSetCreate();
  FcPatternAddLangSet(p, FC_LANG, none);
  EXPECT_EQ(charsets_of(p), std::vector<uint8_t>{kSymbolCharset});
  FcLangSetAdd(none, reinterpret_cast<const FcChar8 *>("ja"));
  FcPattern *q = FcPatternCreate();
  FcPatternAddLangSet(q, FC_LANG, none);
  EXPECT_EQ(charsets_of(q), std::vector<uint8_t>{kShiftJisCharset});
  FcLangSetDestroy(none);
  FcPatternDestroy(p);
  FcPatternDestroy(q);
  EXPECT_EQ(std::u16string(script_name(kSymbolCharset)), u"Symbol");
  EXPECT_EQ(std::u16string(script_name(77)), u"");
}

}  // namespace
}  // namespace kx::pickers
