// Line encoding (UTF-16 -> entry bytes) in a Windows code page. As the platform's text writers
// do, a character the code page has no bytes for becomes its default character ('?'), and a
// lone surrogate U+FFFD in the Unicode code pages.
#pragma once

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kx::zip {

class LineEncoder {
 public:
  LineEncoder() = default;
  LineEncoder(const LineEncoder &) = delete;
  LineEncoder &operator=(const LineEncoder &) = delete;
  ~LineEncoder();

  // False for a code page the platform does not know.
  bool init(int cp);
  // The byte-order mark that starts a text in this code page; empty for the ANSI code pages.
  std::string_view bom() const { return bom_; }
  // Appends the bytes of text; false (out as it was) only when the converter itself fails.
  bool encode(std::u16string_view text, std::string &out);

 private:
  enum class Kind { kUtf8, kUtf16Le, kUtf16Be, kTable, kIconv };

  bool encode_iconv(std::u16string_view text, std::string &out);
  bool build_table(const char *name);

  Kind kind_ = Kind::kUtf8;
  std::string_view bom_;
  std::string replacement_ = "?";  // what the iconv path writes for a character it has none for
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
  // Single-byte code pages: the byte of each UTF-16 unit, the default character's for none (the
  // NUL unit is 0).
  std::unique_ptr<std::array<uint8_t, 65536>> table_;
};

}  // namespace kx::zip
