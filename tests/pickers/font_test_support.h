// Helpers of the font tests: names as text, and enumerated entries made by hand.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "font_chooser.h"
#include "orvex_pickers.h"

namespace kx::pickers::test {

inline std::string text(const std::u16string &s) {
  return QString::fromStdU16String(s).toStdString();
}

template <size_t N>
std::string text(const wchar16_t (&field)[N]) {
  return text(name_of(field, N));
}

inline std::vector<std::string> texts(const std::vector<std::u16string> &list) {
  std::vector<std::string> out;
  for (const auto &s : list) out.push_back(text(s));
  return out;
}

template <size_t N>
void set_name(wchar16_t (&field)[N], const char *s) {
  const std::u16string u = QString::fromUtf8(s).toStdU16String();
  size_t i = 0;
  for (; i < u.size() && i + 1 < N; ++i) field[i] = u[i];
  for (; i < N; ++i) field[i] = 0;
}

inline font_enum_t entry(const char *face, const char *script, uint8_t charset, uint8_t pf,
                         int32_t type) {
  font_enum_t e{};
  set_name(e.elf.elfLogFont.lfFaceName, face);
  set_name(e.elf.elfScript, script);
  e.elf.elfLogFont.lfCharSet = charset;
  e.elf.elfLogFont.lfPitchAndFamily = pf;
  e.font_type = type;
  return e;
}

}  // namespace kx::pickers::test
