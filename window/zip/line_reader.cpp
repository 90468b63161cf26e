#include "line_reader.h"

#include <cstdint>
#include <cstring>

namespace kx::zip {
namespace {
constexpr size_t kChunk = 64 * 1024;

// The first CR or LF in s[k, n), or n. Four units at a time: a unit below 0x0E (CR and LF are
// 0x0D and 0x0A) sets the top bit of its lane, and only then are the four looked at one by one.
size_t find_line_end(const char16_t *s, size_t k, size_t n) {
  constexpr uint64_t kBelow = 0x000E000E000E000Eull, kTop = 0x8000800080008000ull;
  for (; k + 4 <= n; k += 4) {
    uint64_t w;
    std::memcpy(&w, s + k, sizeof w);
    if (((w - kBelow) & ~w & kTop) == 0) continue;
    for (size_t i = k; i < k + 4; ++i)
      if (s[i] == u'\n' || s[i] == u'\r') return i;
  }
  while (k < n && s[k] != u'\n' && s[k] != u'\r') ++k;
  return k;
}

}  // namespace

bool LineReader::fill() {
  if (pos_ > 0) {
    text_.erase(0, pos_);
    scan_ -= pos_;
    pos_ = 0;
  }
  chunk_.resize(kChunk);
  const int64_t got = source_(chunk_.data(), chunk_.size());
  if (got < 0) return false;
  if (got == 0) {
    decoder_.finish(text_);
    at_end_ = true;
  } else {
    decoder_.decode(chunk_.data(), static_cast<size_t>(got), text_);
  }
  return true;
}

LineReader::Result LineReader::next(std::u16string_view &line) {
  if (failed_) return Result::kError;
  for (;;) {
    if (skip_lf_ && pos_ < text_.size()) {
      if (text_[pos_] == u'\n') ++pos_;
      skip_lf_ = false;
      if (scan_ < pos_) scan_ = pos_;
    }
    if (!skip_lf_) {
      const char16_t *s = text_.data();
      const size_t n = text_.size();
      const size_t k = find_line_end(s, scan_, n);
      if (k < n) {
        line = std::u16string_view(s + pos_, k - pos_);
        if (s[k] == u'\r') {
          if (k + 1 < n) {
            pos_ = s[k + 1] == u'\n' ? k + 2 : k + 1;
          } else {
            pos_ = k + 1;
            skip_lf_ = true;  // an LF may still arrive with the next bytes
          }
        } else {
          pos_ = k + 1;
        }
        scan_ = pos_;
        return Result::kLine;
      }
      scan_ = n;
    }
    if (at_end_) {
      skip_lf_ = false;
      if (pos_ < text_.size()) {
        line = std::u16string_view(text_.data() + pos_, text_.size() - pos_);
        pos_ = scan_ = text_.size();
        return Result::kLine;
      }
      return Result::kEnd;
    }
    if (!fill()) {
      failed_ = true;
      return Result::kError;
    }
  }
}

}  // namespace kx::zip
