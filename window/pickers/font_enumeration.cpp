// Reads the installed fonts through fontconfig and maps each family onto the fields of a
// Windows enumeration entry.
#include "font_enumeration.h"

#include <fontconfig/fontconfig.h>

#include <QString>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "font_constants.h"
#include "generic_families.h"

namespace kx::pickers {
namespace {

// A script is offered when fontconfig says the face covers a language written in it.
struct ScriptRow {
  uint8_t charset;
  const char *lang;
  const char16_t *name;
};
constexpr ScriptRow kScripts[] = {
    {kAnsiCharset, "de", u"Western"},          {kEastEuropeCharset, "cs", u"Central European"},
    {kRussianCharset, "ru", u"Cyrillic"},      {kGreekCharset, "el", u"Greek"},
    {kTurkishCharset, "tr", u"Turkish"},       {kHebrewCharset, "he", u"Hebrew"},
    {kArabicCharset, "ar", u"Arabic"},         {kBalticCharset, "lt", u"Baltic"},
    {kVietnameseCharset, "vi", u"Vietnamese"}, {kThaiCharset, "th", u"Thai"},
    {kShiftJisCharset, "ja", u"Japanese"},     {kGb2312Charset, "zh-cn", u"CHINESE_GB2312"},
    {kHangulCharset, "ko", u"Hangul"},         {kChineseBig5Charset, "zh-tw", u"CHINESE_BIG5"},
};

std::u16string utf16(const FcChar8 *s) {
  return s == nullptr ? std::u16string()
                      : QString::fromUtf8(reinterpret_cast<const char *>(s)).toStdU16String();
}

std::u16string string_of(const FcPattern *p, const char *object) {
  FcChar8 *s = nullptr;
  if (FcPatternGetString(p, object, 0, &s) != FcResultMatch) return {};
  return utf16(s);
}

int int_of(const FcPattern *p, const char *object, int fallback) {
  int v = fallback;
  return FcPatternGetInteger(p, object, 0, &v) == FcResultMatch ? v : fallback;
}

bool bool_of(const FcPattern *p, const char *object, bool fallback) {
  FcBool v = fallback;
  return FcPatternGetBool(p, object, 0, &v) == FcResultMatch ? v != FcFalse : fallback;
}

template <size_t N>
void copy_name(wchar16_t (&dst)[N], const std::u16string &src) {
  const size_t n = std::min(src.size(), N - 1);  // always terminated, longer names cut
  std::copy_n(src.data(), n, dst);
  std::fill(dst + n, dst + N, u'\0');
}

// How far a face is from the family's regular upright face.
int distance_from_regular(const FcPattern *p) {
  const int weight = FcWeightToOpenType(int_of(p, FC_WEIGHT, FC_WEIGHT_REGULAR));
  const bool upright = int_of(p, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
  return std::abs(weight - 400) + (upright ? 0 : 1000);
}

struct FamilyAcc {
  const FcPattern *regular = nullptr;
  int distance = 0;
  std::vector<uint8_t> charsets;
};

}  // namespace

const char16_t *script_name(uint8_t charset) {
  if (charset == kSymbolCharset) return u"Symbol";
  for (const ScriptRow &row : kScripts)
    if (row.charset == charset) return row.name;
  return u"";
}

std::vector<uint8_t> charsets_of(const FcPattern *face) {
  std::vector<uint8_t> out;
  FcLangSet *langs = nullptr;
  if (FcPatternGetLangSet(face, FC_LANG, 0, &langs) == FcResultMatch) {
    for (const ScriptRow &row : kScripts)
      if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8 *>(row.lang)) == FcLangEqual)
        out.push_back(row.charset);
  }
  if (out.empty()) out.push_back(kSymbolCharset);  // covers no language: a symbol face
  return out;
}

uint8_t family_bits_of(FcConfig *config, const std::u16string &family, bool fixed_pitch) {
  // Monospaced faces are Modern whatever their design.
  if (fixed_pitch) return kFamilyModern;
  // Otherwise the generic family fontconfig's configuration assigns to the face name.
  switch (generic_family_of(config, family)) {
    case Generic::kSerif:
      return kFamilyRoman;
    case Generic::kSansSerif:
      return kFamilySwiss;
    case Generic::kMonospace:
      return kFamilyModern;
    case Generic::kCursive:
      return kFamilyScript;
    case Generic::kFantasy:
      return kFamilyDecorative;
    case Generic::kOther:
      return kFamilyDontCare;  // emoji and mathematics faces
    case Generic::kNone:
      break;
  }
  return kFamilySwiss;  // fontconfig gives a face it does not know sans-serif
}

std::vector<FaceFacts> read_faces(FcConfig *config) {
  std::vector<FaceFacts> out;
  if (config == nullptr) {
    if (!FcInit()) return out;
    config = FcConfigGetCurrent();
  }
  FcPattern *all = FcPatternCreate();
  FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_SPACING, FC_OUTLINE,
                                          FC_WEIGHT, FC_SLANT, FC_LANG, nullptr);
  FcFontSet *set = FcFontList(config, all, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(all);
  if (set == nullptr) return out;

  std::map<std::u16string, FamilyAcc> families;  // sorted by name: a stable order
  for (int i = 0; i < set->nfont; ++i) {
    const FcPattern *face = set->fonts[i];
    std::u16string family = string_of(face, FC_FAMILY);
    if (family.empty()) continue;
    FamilyAcc &acc = families[family];
    const int distance = distance_from_regular(face);
    if (acc.regular == nullptr || distance < acc.distance) {
      acc.regular = face;
      acc.distance = distance;
    }
    for (uint8_t cs : charsets_of(face))  // a family offers every script one of its faces has
      if (std::find(acc.charsets.begin(), acc.charsets.end(), cs) == acc.charsets.end())
        acc.charsets.push_back(cs);
  }
  for (auto &[family, acc] : families) {
    const FcPattern *face = acc.regular;
    FaceFacts f;
    f.family = family;
    f.full_name = string_of(face, FC_FULLNAME);
    f.style = string_of(face, FC_STYLE);
    const int spacing = int_of(face, FC_SPACING, FC_PROPORTIONAL);
    f.fixed_pitch = spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
    f.outline = bool_of(face, FC_OUTLINE, true);
    f.family_bits = family_bits_of(config, family, f.fixed_pitch);
    f.weight = FcWeightToOpenType(int_of(face, FC_WEIGHT, FC_WEIGHT_REGULAR));
    f.italic = int_of(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    // Scripts in the order of the table, whichever face brought them.
    for (const ScriptRow &row : kScripts)
      if (std::find(acc.charsets.begin(), acc.charsets.end(), row.charset) != acc.charsets.end())
        f.charsets.push_back(row.charset);
    if (f.charsets.empty()) f.charsets.push_back(kSymbolCharset);
    out.push_back(std::move(f));
  }
  FcFontSetDestroy(set);
  return out;
}

std::vector<font_enum_t> enumerate_faces(const std::vector<FaceFacts> &faces, uint8_t charset) {
  // A character set this system has no script for would leave every list empty, with no way to
  // choose: it is taken as the default one, every script.
  const bool every =
      charset == kDefaultCharset || (charset != kSymbolCharset && *script_name(charset) == u'\0');
  std::vector<font_enum_t> out;
  for (const FaceFacts &f : faces) {
    for (uint8_t cs : f.charsets) {
      if (!every && cs != charset) continue;
      font_enum_t e{};
      LOGFONTW &lf = e.elf.elfLogFont;
      lf.lfWeight = f.weight;
      lf.lfItalic = f.italic ? 1 : 0;
      lf.lfCharSet = cs;
      lf.lfOutPrecision = f.outline ? 3 : 1;  // stroke precision for outlines, string for bitmaps
      lf.lfClipPrecision = 2;                 // stroke clipping
      lf.lfQuality = 1;                       // draft, as enumeration reports it
      lf.lfPitchAndFamily = uint8_t((f.fixed_pitch ? kFixedPitch : kVariablePitch) | f.family_bits);
      copy_name(lf.lfFaceName, f.family);
      copy_name(e.elf.elfFullName, f.full_name.empty() ? f.family : f.full_name);
      copy_name(e.elf.elfStyle, f.style);
      copy_name(e.elf.elfScript, script_name(cs));
      e.font_type = f.outline ? kTrueTypeFontType : kRasterFontType;
      out.push_back(e);
    }
  }
  return out;
}

std::vector<font_enum_t> enumerate_fonts(const LOGFONTW &request, FcConfig *config) {
  return enumerate_faces(read_faces(config), request.lfCharSet);
}

}  // namespace kx::pickers
