// Streaming text decoding (entry bytes -> UTF-16) in a Windows code page; the other way is
// line_encoder.h.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace kx::zip {

class TextDecoder {
 public:
  TextDecoder() = default;
  TextDecoder(const TextDecoder &) = delete;
  TextDecoder &operator=(const TextDecoder &) = delete;
  ~TextDecoder();

  // False for a code page the platform does not know. With detect_bom a byte-order mark at
  // the start chooses UTF-8, UTF-16 or UTF-32 instead; the code page's own mark is always
  // skipped.
  bool init(int cp, bool detect_bom);

  // Appends the text of the next bytes; a sequence cut at the end waits for the next call.
  // Malformed input becomes U+FFFD.
  void decode(const char *data, size_t n, std::u16string &out);
  // The end of the input: a cut sequence becomes U+FFFD.
  void finish(std::u16string &out);

 private:
  enum class Kind { kUtf8, kUtf16Le, kUtf16Be, kUtf32Le, kUtf32Be, kIconv };

  void start(bool final, std::u16string &out);
  void decode_body(const unsigned char *s, size_t n, bool final, std::u16string &out);
  size_t decode_some(const unsigned char *s, size_t n, bool final, std::u16string &out);
  size_t decode_iconv(const unsigned char *s, size_t n, bool final, std::u16string &out);
  void use_kind(Kind k);

  Kind kind_ = Kind::kUtf8;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
  bool detect_bom_ = false;
  bool started_ = false;
  std::string head_;     // the first bytes, until a byte-order mark can be judged
  std::string pending_;  // a sequence cut at the end of the previous bytes
  std::string scratch_;
};

}  // namespace kx::zip
