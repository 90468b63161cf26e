// Filters, face step, locks and logical-font building of the font dialog.
#include "font_chooser.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "font_constants.h"

namespace kx::pickers {
namespace {

// First-seen order with duplicates dropped; the set holds views of the enumerated names, which
// stay put while the chooser lives.
struct UniqueList {
  std::vector<std::u16string> &list;
  std::unordered_set<std::u16string_view> seen;
  void add(std::u16string_view s) {
    if (seen.insert(s).second) list.emplace_back(s);
  }
};

std::vector<std::u16string> items_of(const std::vector<std::u16string> &list) {
  return list.empty() ? std::vector<std::u16string>{u""} : list;
}

std::u16string_view view_of(const wchar16_t *field, size_t capacity) {
  size_t n = 0;
  while (n < capacity && field[n] != u'\0') ++n;
  return std::u16string_view(field, n);
}
std::u16string_view face_of(const font_enum_t &f) {
  return view_of(f.elf.elfLogFont.lfFaceName, 32);
}
std::u16string_view script_of(const font_enum_t &f) { return view_of(f.elf.elfScript, 32); }

bool any_of_items(const std::vector<int> &items, size_t count, auto test) {
  for (int i : items)
    if (i >= 0 && size_t(i) < count && test(i)) return true;
  return false;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

}  // namespace

std::u16string name_of(const wchar16_t *field, size_t capacity) {
  return std::u16string(view_of(field, capacity));
}

FontChooser::FontChooser(const orvex_font_t &request, std::vector<font_enum_t> fonts)
    : fonts_(std::move(fonts)), request_pf_(request.font.lfPitchAndFamily) {
  UniqueList faces{faces_, {}}, scripts{scripts_, {}};
  for (const font_enum_t &f : fonts_) {
    faces.add(face_of(f));
    scripts.add(script_of(f));
  }
  names_ = items_of(faces_);
  scripts_ = items_of(scripts_);
  face_step();
  enabled_.name = names_.size() >= 2;
  enabled_.script = scripts_.size() >= 2;

  // Values outside a control's range are brought to its nearest end.
  const LOGFONTW &lf = request.font;
  fields_.weight = clamp(lf.lfWeight, 0, 999) / 100;
  fields_.precision = std::min<int>(lf.lfOutPrecision, 10);
  fields_.quality = std::min<int>(lf.lfQuality, 6);
  fields_.italic = lf.lfItalic != 0;
  fields_.underline = lf.lfUnderline != 0;
  fields_.strike = lf.lfStrikeOut != 0;
  fields_.width = clamp(lf.lfWidth, -1024, 1024);
  fields_.height = clamp(lf.lfHeight, -1024, 1024);
  fields_.escapement = clamp(lf.lfEscapement, -3599, 3599);
  fields_.extra_space = clamp(request.extra_space, -1024, 1024);

  const uint32_t d = request.disable;
  enabled_.height = !(d & kLockHeight);
  enabled_.width = !(d & kLockWidth);
  enabled_.extra_space = !(d & kLockExtraSpace);
  enabled_.escapement = !(d & kLockEscapement);
  enabled_.precision = !(d & kLockPrecision);
  enabled_.quality = !(d & kLockQuality);
  enabled_.style = !(d & kLockStyle);
  enabled_.pitch = (request_pf_ & 0x0F) == 0;
  enabled_.family = (request_pf_ & 0xF0) == 0;
}

void FontChooser::face_step() {
  face_scripts_.clear();
  const std::u16string_view name = names_[fields_.face];
  for (const font_enum_t &f : fonts_)
    if (face_of(f) == name) face_scripts_.emplace_back(script_of(f));  // duplicates kept
  face_scripts_ = items_of(face_scripts_);
  fields_.script = 0;
  enabled_.script2 = face_scripts_.size() >= 2;
}

void FontChooser::choose_face(int index) {
  if (index < 0 || size_t(index) >= names_.size()) return;
  fields_.face = index;
  face_step();
}

void FontChooser::set_filters(const FontFilters &filters) {
  const std::vector<int> none;
  const std::vector<int> &pitch = enabled_.pitch ? filters.pitch : none;
  const std::vector<int> &family = enabled_.family ? filters.family : none;
  faces_.clear();
  UniqueList faces{faces_, {}};
  for (const font_enum_t &f : fonts_) {
    const uint8_t pf = f.elf.elfLogFont.lfPitchAndFamily;
    if (!filters.scripts.empty() && !any_of_items(filters.scripts, scripts_.size(), [&](int i) {
          return scripts_[i] == script_of(f);
        }))
      continue;
    if (!pitch.empty()) {
      if (!any_of_items(pitch, 2, [&](int i) { return (ct_pfl[i] & pf) != 0; })) continue;
    } else if ((request_pf_ & 0x0F) != 0 && (request_pf_ & pf & 0x0F) == 0) {
      continue;
    }
    if (!family.empty()) {
      if (!any_of_items(family, 5, [&](int i) { return (pf >> 4) == i + 1; })) continue;
    } else if ((request_pf_ & 0xF0) != 0 && (pf & 0xF0) != (request_pf_ & 0xF0)) {
      continue;
    }
    if (!filters.type.empty() &&
        !any_of_items(filters.type, 3, [&](int i) { return f.font_type == ct_type[i]; }))
      continue;  // a font with two type bits equals none of the items
    faces.add(face_of(f));
  }
  names_ = items_of(faces_);
  fields_.face = 0;
  face_step();
  enabled_.name = names_.size() >= 2;
}

void FontChooser::edit(const FontFields &next) {
  if (next.script >= 0 && size_t(next.script) < face_scripts_.size()) fields_.script = next.script;
  if (enabled_.style) {
    fields_.weight = clamp(next.weight, 0, 9);
    fields_.italic = next.italic;
    fields_.underline = next.underline;
    fields_.strike = next.strike;
  }
  if (enabled_.precision) fields_.precision = clamp(next.precision, 0, 10);
  if (enabled_.quality) fields_.quality = clamp(next.quality, 0, 6);
  if (enabled_.height) fields_.height = clamp(next.height, -1024, 1024);
  if (enabled_.width) fields_.width = clamp(next.width, -1024, 1024);
  if (enabled_.extra_space) fields_.extra_space = clamp(next.extra_space, -1024, 1024);
  if (enabled_.escapement) fields_.escapement = clamp(next.escapement, -3599, 3599);
}

bool FontChooser::read_parm(LOGFONTW *out, int32_t *extra) const {
  const std::u16string_view name = names_[fields_.face];
  const std::u16string_view script = face_scripts_[fields_.script];
  *out = LOGFONTW{};
  out->lfHeight = fields_.height;
  out->lfWidth = fields_.width;
  const int32_t e = (fields_.escapement + 3600) % 3600;
  out->lfEscapement = e;
  out->lfOrientation = e;
  out->lfWeight = fields_.weight * 100;
  out->lfItalic = fields_.italic ? 1 : 0;
  out->lfUnderline = fields_.underline ? 1 : 0;
  out->lfStrikeOut = fields_.strike ? 1 : 0;
  out->lfOutPrecision = uint8_t(fields_.precision);
  out->lfClipPrecision = 0;
  out->lfQuality = uint8_t(fields_.quality);
  std::copy_n(name.data(), std::min<size_t>(name.size(), 31), out->lfFaceName);
  for (const font_enum_t &f : fonts_) {
    if (face_of(f) == name && script_of(f) == script) {
      out->lfCharSet = f.elf.elfLogFont.lfCharSet;
      out->lfPitchAndFamily = f.elf.elfLogFont.lfPitchAndFamily;
      *extra = fields_.extra_space;
      return true;
    }
  }
  return false;
}

void FontChooser::accept(orvex_font_t &io) const {
  io.result = read_parm(&io.font, &io.extra_space) ? 1 : 0;
}

int32_t finish_font_call(const orvex_font_t &io, orvex_font_t &caller) {
  if (io.result == 0) return 1;
  caller = io;
  return 0;
}

}  // namespace kx::pickers
