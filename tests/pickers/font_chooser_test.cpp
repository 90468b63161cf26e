// The font dialog's lists, filters, locks and the logical font it builds.
#include "font_chooser.h"

#include <gtest/gtest.h>

#include <cstring>

#include "font_constants.h"
#include "font_enumeration.h"
#include "font_test_support.h"

namespace kx::pickers {
namespace {

using test::entry;
using test::text;
using test::texts;
using Names = std::vector<std::string>;

// A small enumeration: faces in two scripts, a face reported twice for one script, fixed and
// variable pitch, each family, and every font type (6 = TrueType and device together).
std::vector<font_enum_t> sample_fonts() {
  // The low bits of the fourth value give the pitch (1 fixed, 2 variable) and its high digit the
  // family, from 1 Roman to 5 Decorative. Order matters: the tests use indices that count first
  // appearances, so Delta is face 3 and Greek is script 3.
  return {
      entry("Alpha", "Western", 0, 0x22, 4),      entry("Alpha", "Cyrillic", 204, 0x22, 4),
      entry("Beta Mono", "Western", 0, 0x31, 4),  entry("Gamma", "Western", 0, 0x12, 6),
      entry("Delta", "Japanese", 128, 0x31, 4),   entry("Delta", "Japanese", 128, 0x31, 4),
      entry("Eps Raster", "Western", 0, 0x42, 1), entry("Zeta", "Greek", 161, 0x52, 2),
  };
}

// Everything not set here stays zero, so a test sees only the locks it asks for through pf and
// disable.
orvex_font_t request(uint8_t pf = 0, uint32_t disable = 0) {
  orvex_font_t r{};
  r.title = u"Font";
  r.font.lfCharSet = kDefaultCharset;
  r.font.lfPitchAndFamily = pf;
  r.disable = disable;
  return r;
}

// Names and scripts appear in order of first appearance and without repeats: Alpha and Delta each
// have two entries but one line.
TEST(FontChooser, ListsOfTheEnumeration) {
  FontChooser c(request(), sample_fonts());
  EXPECT_EQ(texts(c.name_items()),
            (Names{"Alpha", "Beta Mono", "Gamma", "Delta", "Eps Raster", "Zeta"}));
  EXPECT_EQ(texts(c.script_items()), (Names{"Western", "Cyrillic", "Japanese", "Greek"}));
  // Entry 0 is chosen: its two scripts, once each.
  EXPECT_EQ(texts(c.script2_items()), (Names{"Western", "Cyrillic"}));
  const FontEnabled &on = c.enabled();
  EXPECT_TRUE(on.name && on.script && on.script2 && on.pitch && on.family && on.style);
}

// Unlike the name and script lists, this one does not merge repeats. Delta therefore shows
// Japanese twice, and two lines are enough to enable the control even though they read the same.
TEST(FontChooser, FaceStepListsEveryEntryOfTheFace) {
  FontChooser c(request(), sample_fonts());
  c.choose_face(3);  // Delta, reported twice for the same script
  EXPECT_EQ(texts(c.script2_items()), (Names{"Japanese", "Japanese"}));
  EXPECT_TRUE(c.enabled().script2);
  c.choose_face(1);
  EXPECT_EQ(texts(c.script2_items()), (Names{"Western"}));
  EXPECT_FALSE(c.enabled().script2);
  c.choose_face(99);  // not in the list: nothing changes
  EXPECT_EQ(c.fields().face, 1);
}

TEST(FontChooser, RealFaceInManyScriptsIsListedOncePerScript) {
  LOGFONTW all{};
  all.lfCharSet = kDefaultCharset;
  FontChooser c(request(), enumerate_fonts(all));
  const auto names = texts(c.name_items());
  const auto it = std::find(names.begin(), names.end(), "Liberation Sans");
  // Must stop the test here: without a match the distance below would be the size of the list,
  // which is no valid face index.
  ASSERT_NE(it, names.end());
  c.choose_face(int(it - names.begin()));
  const Names scripts = texts(c.script2_items());
  EXPECT_GE(scripts.size(), 5u);
  EXPECT_EQ(scripts[0], "Western");
  EXPECT_EQ(std::count(scripts.begin(), scripts.end(), "Cyrillic"), 1);
  EXPECT_TRUE(c.enabled().script2);
}

TEST(FontChooser, FilterStep) {
  const struct {
    const char *what;
    // Four lists of item indices, in the order script, pitch, family, type. An empty list does not
    // restrict; items within one list are alternatives, and a font must satisfy every list that is
    // not empty.
    FontFilters filters;
    Names faces;
  } cases[] = {
      {"none", {}, {"Alpha", "Beta Mono", "Gamma", "Delta", "Eps Raster", "Zeta"}},
      {"script Western", {{0}, {}, {}, {}}, {"Alpha", "Beta Mono", "Gamma", "Eps Raster"}},
      {"scripts Cyrillic+Greek", {{1, 3}, {}, {}, {}}, {"Alpha", "Zeta"}},
      {"pitch Fixed", {{}, {1}, {}, {}}, {"Beta Mono", "Delta"}},
      {"pitch both",
       {{}, {0, 1}, {}, {}},
       {"Alpha", "Beta Mono", "Gamma", "Delta", "Eps Raster", "Zeta"}},
      {"family Roman", {{}, {}, {0}, {}}, {"Gamma"}},
      {"family Script+Decorative", {{}, {}, {3, 4}, {}}, {"Eps Raster", "Zeta"}},
      // TrueType alone drops the font that is TrueType and device at once.
      {"type TrueType", {{}, {}, {}, {0}}, {"Alpha", "Beta Mono", "Delta"}},
      {"type Device", {{}, {}, {}, {1}}, {"Zeta"}},
      {"type Raster", {{}, {}, {}, {2}}, {"Eps Raster"}},
      {"Western fixed TrueType", {{0}, {1}, {}, {0}}, {"Beta Mono"}},
      {"nothing matches", {{2}, {0}, {}, {}}, {""}},
      {"unknown items match nothing", {{}, {}, {}, {7}}, {""}},
  };
  for (const auto &c : cases) {
    // A new chooser for each case keeps one filter from affecting the next.
    FontChooser chooser(request(), sample_fonts());
    chooser.set_filters(c.filters);
    EXPECT_EQ(texts(chooser.name_items()), c.faces) << c.what;
    // A list with no match still holds one empty line, so the size is 1 and the control is
    // disabled, just as with a single real face.
    EXPECT_EQ(chooser.enabled().name, c.faces.size() >= 2) << c.what;
    EXPECT_EQ(chooser.fields().face, 0);
  }
}

// 0x31 asks for fixed pitch and the Modern family, which fixes both lists.
TEST(FontChooser, RequestPitchAndFamilyLockTheirLists) {
  FontChooser c(request(0x31), sample_fonts());
  EXPECT_FALSE(c.enabled().pitch);
  EXPECT_FALSE(c.enabled().family);
  // The first list is the unfiltered enumeration; any filter change applies the locks, and
  // selections in the locked lists are ignored.
  EXPECT_EQ(c.name_items().size(), 6u);
  // Asks for variable pitch and two families. Pitch is ignored in favour of the request, as is the
  // family choice, so the two fixed Modern faces remain.
  c.set_filters({{}, {0}, {2, 3}, {}});
  EXPECT_EQ(texts(c.name_items()), (Names{"Beta Mono", "Delta"}));

  LOGFONTW all{};
  all.lfCharSet = kDefaultCharset;
  FontChooser real(request(0x31), enumerate_fonts(all));
  // Even an empty set of filters counts as a change and brings the locks into force.
  real.set_filters({});
  EXPECT_EQ(texts(real.name_items()), (Names{"DejaVu Sans Mono", "Liberation Mono"}));

  // Only the pitch bits are set, so the family list stays free to use.
  FontChooser pitch_only(request(0x01), sample_fonts());
  EXPECT_FALSE(pitch_only.enabled().pitch);
  EXPECT_TRUE(pitch_only.enabled().family);
  // Gamma is the only Roman face but has variable pitch, so the locked pitch and the chosen family
  // together leave nothing.
  pitch_only.set_filters({{}, {}, {0}, {}});  // Roman among fixed-pitch faces: none
  EXPECT_EQ(texts(pitch_only.name_items()), (Names{""}));
}

TEST(FontChooser, NoMatchLeavesEmptyEntriesAndBuildsNothing) {
  FontChooser c(request(), sample_fonts());
  // Japanese with variable pitch: the only Japanese face, Delta, is fixed.
  c.set_filters({{2}, {0}, {}, {}});
  EXPECT_EQ(texts(c.script2_items()), (Names{""}));
  EXPECT_FALSE(c.enabled().name);
  EXPECT_FALSE(c.enabled().script2);
  LOGFONTW lf;
  // A marker value: it must survive, since a failed read_parm leaves the extra space alone.
  int32_t extra = -77;
  EXPECT_FALSE(c.read_parm(&lf, &extra));
  EXPECT_EQ(extra, -77);
  // lf was never initialised, so these zeros come from read_parm, which writes to the font even
  // when it returns false.
  EXPECT_EQ(lf.lfCharSet, 0);
  EXPECT_EQ(lf.lfPitchAndFamily, 0);

  FontChooser empty(request(), {});
  EXPECT_EQ(texts(empty.name_items()), (Names{""}));
  EXPECT_EQ(texts(empty.script_items()), (Names{""}));
  EXPECT_FALSE(empty.enabled().script);
  orvex_font_t io = request();
  // With no font to build, accept leaves the result at 0, and finish_font_call then returns 1.
  empty.accept(io);
  EXPECT_EQ(io.result, 0);
  orvex_font_t caller = request();
  caller.font.lfHeight = 31;
  EXPECT_EQ(finish_font_call(io, caller), 1);
  // io holds height 0, so the surviving 31 shows that the font was not copied back to the caller.
  EXPECT_EQ(caller.font.lfHeight, 31);
}

TEST(FontChooser, ReadParmBuildsTheLogicalFont) {
  orvex_font_t r = request();
  r.font.lfHeight = -24;
  r.font.lfWidth = 10;
  r.font.lfEscapement = -900;
  r.font.lfOrientation = 5;
  r.font.lfWeight = 700;
  r.font.lfItalic = 1;
  r.font.lfStrikeOut = 9;
  r.font.lfOutPrecision = 4;
  r.font.lfClipPrecision = 7;
  r.font.lfQuality = 5;
  r.extra_space = 3;
  FontChooser c(r, sample_fonts());
  c.choose_face(0);
  // edit takes the whole set of fields, so start from the current ones and change only what is
  // needed.
  FontFields f = c.fields();
  f.script = 1;  // Alpha in Cyrillic
  c.edit(f);
  LOGFONTW lf;
  int32_t extra = 0;
  ASSERT_TRUE(c.read_parm(&lf, &extra));
  EXPECT_EQ(lf.lfHeight, -24);
  EXPECT_EQ(lf.lfWidth, 10);
  EXPECT_EQ(lf.lfEscapement, 2700);  // -900 normalised
  // Orientation follows the escapement (-900 + 3600 = 2700); the 5 in the request is not used.
  EXPECT_EQ(lf.lfOrientation, 2700);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  // Any nonzero flag comes back as 1, here from 9.
  EXPECT_EQ(lf.lfStrikeOut, 1);
  // Character set and pitch come from the chosen entry of the enumeration, Alpha in Cyrillic, and
  // not from the request, which had the default character set and pitch 0.
  EXPECT_EQ(lf.lfCharSet, 204);
  EXPECT_EQ(lf.lfOutPrecision, 4);
  // The clip precision of 7 in the request is not carried over.
  EXPECT_EQ(lf.lfClipPrecision, 0);
  EXPECT_EQ(lf.lfQuality, 5);
  EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
  EXPECT_EQ(text(lf.lfFaceName), "Alpha");
  EXPECT_EQ(extra, 3);

  orvex_font_t io = r;
  c.accept(io);
  EXPECT_EQ(io.result, 1);
  orvex_font_t caller = r;
  caller.reserved[1] = 0x44;
  // The reserved byte is set alike in both records, so the comparison of all bytes holds whichever
  // record supplies it.
  io.reserved[1] = 0x44;
  EXPECT_EQ(finish_font_call(io, caller), 0);
  EXPECT_EQ(0, std::memcmp(&caller, &io, sizeof io));
}

TEST(FontChooser, StyleLockKeepsEntryValuesAsTheControlsShowThem) {
  orvex_font_t r = request(0, kLockStyle);
  r.font.lfWeight = 550;
  r.font.lfItalic = 7;
  r.font.lfUnderline = 0;
  r.font.lfStrikeOut = 255;
  FontChooser c(r, sample_fonts());
  FontFields f = c.fields();
  f.weight = 9;
  f.italic = false;
  f.underline = true;
  c.edit(f);  // locked: ignored
  LOGFONTW lf;
  int32_t extra;
  ASSERT_TRUE(c.read_parm(&lf, &extra));
  // The weight field counts hundreds and 550 / 100 truncates to 5, so even a locked style returns
  // 500 and not the entry value.
  EXPECT_EQ(lf.lfWeight, 500);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 0);
  EXPECT_EQ(lf.lfStrikeOut, 1);
}

TEST(FontChooser, DisableBitsAndRanges) {
  const struct {
    uint32_t bit;
    // A pointer to member ties each lock bit to its control, so one loop can check them all.
    bool FontEnabled::*control;
  } locks[] = {
      {kLockHeight, &FontEnabled::height},
      {kLockWidth, &FontEnabled::width},
      {kLockExtraSpace, &FontEnabled::extra_space},
      {kLockEscapement, &FontEnabled::escapement},
      {kLockPrecision, &FontEnabled::precision},
      {kLockQuality, &FontEnabled::quality},
      {kLockStyle, &FontEnabled::style},
  };
  for (const auto &l : locks) {
    FontChooser c(request(0, l.bit), sample_fonts());
    EXPECT_FALSE(c.enabled().*l.control) << l.bit;
    int off = 0;
    // Counts the disabled controls; exactly one means that the bit locks its own control and none
    // of the other six.
    for (const auto &other : locks) off += !(c.enabled().*other.control);
    EXPECT_EQ(off, 1) << l.bit;
  }
  // Values the controls cannot show come in at the nearest end of their range.
  orvex_font_t r = request(0, kLockHeight | kLockEscapement);
  r.font.lfHeight = 5000;
  r.font.lfEscapement = -7200;
  r.font.lfWeight = 5000;
  r.font.lfQuality = 200;
  r.font.lfOutPrecision = 11;
  r.extra_space = -9999;
  FontChooser c(r, sample_fonts());
  FontFields f = c.fields();
  // Height is locked in this request, yet its entry value is still brought into range: a lock
  // blocks edits, not the clamping.
  EXPECT_EQ(f.height, 1024);
  EXPECT_EQ(f.escapement, -3599);
  // The field holds hundreds, so 5000 stops at 9, which stands for weight 900.
  EXPECT_EQ(f.weight, 9);
  EXPECT_EQ(f.quality, 6);
  EXPECT_EQ(f.precision, 10);
  EXPECT_EQ(f.extra_space, -1024);
  f.height = 1;
  f.width = 4000;
  c.edit(f);
  EXPECT_EQ(c.fields().height, 1024);  // locked
  EXPECT_EQ(c.fields().width, 1024);   // clamped
  LOGFONTW lf;
  int32_t extra;
  ASSERT_TRUE(c.read_parm(&lf, &extra));
  EXPECT_EQ(lf.lfEscapement, 1);  // -3599 + 3600
}

}  // namespace
}  // namespace kx::pickers
