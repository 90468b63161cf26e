// The installed fonts, read from fontconfig and reported as Windows enumerates them: one entry
// per face name and script, with the logical-font fields a Windows program would see.
#pragma once

#include <string>
#include <vector>

#include "orvex_pickers.h"

typedef struct _FcConfig FcConfig;
typedef struct _FcPattern FcPattern;

namespace kx::pickers {

// What the mapping reads of one face (a face of a family in fontconfig's list).
struct FaceFacts {
  std::u16string family;     // first family name
  std::u16string full_name;  // full name of the family's regular face
  std::u16string style;
  bool fixed_pitch = false;  // monospaced, dual-width or character-cell spacing
  bool outline = true;       // scalable outlines, not bitmaps
  uint8_t family_bits = 0;   // Roman, Swiss, ... (high nibble of pitch-and-family)
  int32_t weight = 400;      // Windows weight of the regular face
  bool italic = false;
  std::vector<uint8_t> charsets;  // in the order entries are reported
};

// The Windows script name of a character set ("Western", "Cyrillic", ...; "" if unknown).
const char16_t *script_name(uint8_t charset);

// The character sets a face's languages cover, in reporting order; symbol for none.
std::vector<uint8_t> charsets_of(const FcPattern *face);

// The Windows family bits of a face name under a fontconfig configuration.
uint8_t family_bits_of(FcConfig *config, const std::u16string &family, bool fixed_pitch);

// The facts of every family of the configuration, sorted by name; config null = current.
std::vector<FaceFacts> read_faces(FcConfig *config);

// The entries of the faces for a request's character set (default, or one with no script name
// such as 231, = every script).
std::vector<font_enum_t> enumerate_faces(const std::vector<FaceFacts> &faces, uint8_t charset);

// read_faces + enumerate_faces.
std::vector<font_enum_t> enumerate_fonts(const LOGFONTW &request, FcConfig *config = nullptr);

}  // namespace kx::pickers
