// Splits decoded text into lines: a line ends at CR, LF or CR LF; the end of the text ends
// the last line, and a final line end does not start another.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text_codec.h"

namespace kx::zip {

class LineReader {
 public:
  // Fills buf with up to n bytes; returns the count, 0 at the end, -1 on failure.
  using Source = std::function<int64_t(char *buf, size_t n)>;
  enum class Result { kLine, kEnd, kError };

  explicit LineReader(Source source) : source_(std::move(source)) {}

  // False for a code page the platform does not know.
  bool init(int cp, bool detect_bom) { return decoder_.init(cp, detect_bom); }

  // The next line, valid until the next call.
  Result next(std::u16string_view &line);

 private:
  bool fill();  // false on a read failure

  Source source_;
  TextDecoder decoder_;
  std::u16string text_;
  size_t pos_ = 0;   // start of the next line
  size_t scan_ = 0;  // where the search for a line end goes on
  bool at_end_ = false;
  bool failed_ = false;
  bool skip_lf_ = false;  // the last line ended with CR at the end of the text read so far
  std::string chunk_;
};

}  // namespace kx::zip
