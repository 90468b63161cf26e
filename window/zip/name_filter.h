// Case-insensitive regular expression over entry names (PCRE2, UTF-16).
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <string_view>

namespace kx::zip {

class NameFilter {
 public:
  NameFilter() = default;
  NameFilter(const NameFilter &) = delete;
  NameFilter &operator=(const NameFilter &) = delete;
  ~NameFilter();

  // False when the pattern does not compile.
  bool compile(std::u16string_view pattern);
  // A match may lie anywhere in the text unless the pattern anchors it. A text on which the
  // match gives up (a runaway pattern) does not match.
  bool matches(std::u16string_view text);

 private:
  pcre2_code *code_ = nullptr;
  pcre2_match_data *match_ = nullptr;
};

}  // namespace kx::zip
