// Line encoding (UTF-16 -> entry bytes) in a Windows code page. A line that the code page
// cannot hold whole is refused rather than written with stand-in characters: the caller is
// told and nothing of it is lost silently.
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
  // Appends the bytes of text. False, with out as it was, when the text holds a character the
  // code page has none for, or a lone surrogate.
  bool encode(std::u16string_view text, std::string &out);

 private:
  enum class Kind { kUtf8, kUtf16Le, kUtf16Be, kTable, kIconv };

  bool encode_iconv(std::u16string_view text, std::string &out);
  bool build_table(const char *name);

  Kind kind_ = Kind::kUtf8;
  std::string_view bom_;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
  // Single-byte code pages: the byte of each UTF-16 unit, 0 for none (the NUL unit is 0 too,
  // and has its own test).
  std::unique_ptr<std::array<uint8_t, 65536>> table_;
};

}  // namespace kx::zip
