// The font dialog's state apart from its widgets: the enumerated fonts, the face and script
// lists with their filters, the field values with their locks, and the logical font they build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvex_pickers.h"

namespace kx::pickers {

// The values of the dialog's fields (list fields by index).
struct FontFields {
  int face = 0;       // index into name_items()
  int script = 0;     // index into script2_items()
  int weight = 0;     // 0-9, weight / 100
  int precision = 0;  // 0-10
  int quality = 0;    // 0-6
  bool italic = false, underline = false, strike = false;
  int32_t height = 0, width = 0, extra_space = 0;  // -1024 to 1024
  int32_t escapement = 0;                          // -3599 to 3599
};

// Which controls the caller's disable bits and pitch-and-family leave enabled.
struct FontEnabled {
  bool name = true, script = true, script2 = true;  // lists with fewer than 2 entries are off
  bool pitch = true, family = true;                 // off when the request fixes them
  bool height = true, width = true, extra_space = true, escapement = true;
  bool precision = true, quality = true, style = true;
};

// Selected items of the four filter lists.
struct FontFilters {
  std::vector<int> scripts;  // indices into script_items()
  std::vector<int> pitch;    // 0 "Variable", 1 "Fixed"
  std::vector<int> family;   // 0 "Roman" ... 4 "Decorative"
  std::vector<int> type;     // 0 "TrueType", 1 "Device", 2 "Raster"
};

class FontChooser {
 public:
  // request: the caller's record; fonts: the enumeration for its font (enumerate_fonts).
  FontChooser(const orvex_font_t &request, std::vector<font_enum_t> fonts);

  const std::vector<font_enum_t> &fonts() const { return fonts_; }
  // The entries of the face, script-filter and chosen-face script lists (one empty entry when
  // there is nothing to offer).
  const std::vector<std::u16string> &name_items() const { return names_; }
  const std::vector<std::u16string> &script_items() const { return scripts_; }
  const std::vector<std::u16string> &script2_items() const { return face_scripts_; }

  const FontFields &fields() const { return fields_; }
  const FontEnabled &enabled() const { return enabled_; }

  // Filter step: rebuilds the face list from the filters, then runs the face step on entry 0.
  // Items of a locked or unknown list are ignored.
  void set_filters(const FontFilters &filters);
  // Face step: rebuilds the chosen face's scripts; an index outside the list changes nothing.
  void choose_face(int index);
  // Takes the fields that are enabled, each clamped to its control's range; face and script
  // indices outside their lists are ignored (use choose_face for the face).
  void edit(const FontFields &next);

  // Builds the logical font of the fields; true (and extra written) when an enumerated font has
  // the chosen face and script.
  bool read_parm(LOGFONTW *out, int32_t *extra) const;
  // OK: builds the font into io's font and extra space and sets io's result.
  void accept(orvex_font_t &io) const;

 private:
  void face_step();

  std::vector<font_enum_t> fonts_;
  std::vector<std::u16string> faces_, names_, scripts_, face_scripts_;
  uint8_t request_pf_ = 0;
  FontFields fields_;
  FontEnabled enabled_;
};

// The end of a call: copies io into the caller's record and returns 0 when a font was chosen;
// otherwise returns 1 and leaves the record as it was.
int32_t finish_font_call(const orvex_font_t &io, orvex_font_t &caller);

// The text of a fixed UTF-16 name field, up to its terminator.
std::u16string name_of(const wchar16_t *field, size_t capacity);

}  // namespace kx::pickers
