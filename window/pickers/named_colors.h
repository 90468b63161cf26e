// The six named-colour tables of the colour picker and the palette list.
#pragma once

#include <cstddef>

#include "orvex_pickers.h"

namespace kx::pickers {

extern const orvex_class_color_colorname_t col_web[140];
extern const orvex_class_color_colorname_t col_world[285];
extern const orvex_class_color_colorname_t col_europe[206];
extern const orvex_class_color_colorname_t col_america[177];
extern const orvex_class_color_colorname_t col_japan[470];
extern const orvex_class_color_colorname_t col_china[319];

constexpr int kPaletteCount = 20;

// The palette names in list order, then a null entry.
extern const wchar16_t *const ct_palette[kPaletteCount + 1];

struct NamedTable {
  const orvex_class_color_colorname_t *rows;
  size_t count;
  bool cjk;  // drawn in the CJK face rather than the Latin one
};

// The table of palette 14-19; {nullptr, 0} for any other index.
NamedTable named_table(int index);

}  // namespace kx::pickers
