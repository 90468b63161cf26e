// Reading a fuzz input as a sequence of small decisions, and the check every target uses for
// what must hold besides "no crash". Shared by the libFuzzer builds and the corpus replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A property that failed: reported, then abort() so that libFuzzer keeps the input.
#define KX_FUZZ_CHECK(cond)                                                               \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)

namespace kx::fuzz {

// Takes bytes from the front of the input; past its end every read gives zeros or nothing.
class Input {
 public:
  Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ == size_; }
  size_t left() const { return size_ - at_; }

  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t u16() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
  uint32_t u32() { return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16); }
  uint64_t u64() { return static_cast<uint64_t>(u32()) | (static_cast<uint64_t>(u32()) << 32); }
  bool flag() { return (byte() & 1) != 0; }

  // Up to n bytes.
  std::string_view bytes(size_t n) {
    n = n < left() ? n : left();
    std::string_view out(reinterpret_cast<const char *>(data_ + at_), n);
    at_ += n;
    return out;
  }
  // A length byte, then that many bytes.
  std::string_view short_bytes() { return bytes(byte()); }
  std::string_view rest() { return bytes(left()); }

  // Text up to a 0 byte (taken) or the end: the usual way to cut one input into several texts.
  std::string_view text() {
    const size_t start = at_;
    while (at_ < size_ && data_[at_] != 0) ++at_;
    std::string_view out(reinterpret_cast<const char *>(data_ + start), at_ - start);
    if (at_ < size_) ++at_;
    return out;
  }

  // UTF-16 text from pairs of bytes (little-endian) up to a 0 unit or the end.
  std::u16string text16() {
    std::u16string out;
    while (left() >= 2) {
      const char16_t c = u16();
      if (c == 0) break;
      out.push_back(c);
    }
    if (left() == 1) bytes(1);
    return out;
  }

 private:
  const uint8_t *data_;
  size_t size_;
  size_t at_ = 0;
};

// Bytes as UTF-16 units one to one (Latin-1), for texts that need not be valid anything.
inline std::u16string latin1(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (unsigned char c : s) out.push_back(c);
  return out;
}

}  // namespace kx::fuzz
