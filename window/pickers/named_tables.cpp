// The palette list and the index of the named tables.
#include "named_colors.h"

namespace kx::pickers {

const wchar16_t *const ct_palette[kPaletteCount + 1] = {
    u"Hue 1",          u"Hue 2",       u"Red-Green", u"Green-Blue", u"Blue-Red", u"Cyan-Magenta",
    u"Magenta-Yellow", u"Yellow-Cyan", u"Red",       u"Yellow",     u"Green",    u"Cyan",
    u"Blue",           u"Magenta",     u"Web",       u"World",      u"Eorope",   u"America",
    u"Japan",          u"China",       nullptr};

NamedTable named_table(int index) {
  switch (index) {
    case 14:
      return {col_web, 140, false};
    case 15:
      return {col_world, 285, false};
    case 16:
      return {col_europe, 206, false};
    case 17:
      return {col_america, 177, false};
    case 18:
      return {col_japan, 470, true};
    case 19:
      return {col_china, 319, true};
    default:
      return {nullptr, 0, false};
  }
}

}  // namespace kx::pickers
