/*
 * Converts between the encodings one code point at a time: a decoding step yields a char32_t and
 * an append helper writes it in the other form. The Strict template flag decides whether an
 * ill-formed sequence ends the conversion or becomes U+FFFD, and the public functions are thin
 * wrappers that choose it. utf8_to_utf16_into runs its own loop because it writes to a fixed
 * buffer.
 */
#include "utf.h"

namespace kx::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point; returns false on an ill-formed sequence (pos advanced by one byte).
bool decode_utf8(std::string_view in, size_t &pos, char32_t &cp) {
  const auto b0 = static_cast<unsigned char>(in[pos]);
  if (b0 < 0x80) {
    cp = b0;
    ++pos;
    return true;
  }
  int extra;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, min = 0x10000, cp = b0 & 0x07;
  } else {
    // A continuation byte or 0xF8 and above cannot start a sequence. Advancing by one byte on
    // failure guarantees progress and lets decoding resume at the next valid start.
    ++pos;
    return false;
  }
  // The last byte needed is at pos + extra, so this keeps the loop below inside the input.
  if (pos + extra >= in.size()) {
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(in[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // `min` rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  // Surrogates and values past U+10FFFF are no characters either.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += extra + 1;
  return true;
}

void append_utf16(std::u16string &out, char32_t cp) {
  if (cp >= 0x10000) {
    // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give the pair D83D
    // DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

void append_utf8(std::string &out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

template <bool Strict>
bool to16(std::string_view in, std::u16string &out) {
  out.clear();
  // Enough for any input: four bytes give at most two units, and a bad byte gives one.
  out.reserve(in.size());
  size_t pos = 0;
  while (pos < in.size()) {
    char32_t cp;
    if (!decode_utf8(in, pos, cp)) {
      if (Strict) return false;
      cp = kReplacement;
    }
    append_utf16(out, cp);
  }
  return true;
}

template <bool Strict>
bool to8(std::u16string_view in, std::string &out) {
  out.clear();
  // Only an estimate; text with many three-byte characters makes the string grow.
  out.reserve(in.size() + in.size() / 2);
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    // The bound on i + 1 comes first, so a high surrogate at the very end falls through to the
    // unpaired case.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (Strict) return false;
      cp = kReplacement;
    }
    append_utf8(out, cp);
  }
  return true;
}

}  // namespace

std::u16string utf8_to_utf16(std::string_view in) {
  std::u16string out;
  to16<false>(in, out);
  return out;
}

std::string utf16_to_utf8(std::u16string_view in) {
  std::string out;
  to8<false>(in, out);
  return out;
}

std::optional<std::u16string> utf8_to_utf16_strict(std::string_view in) {
  std::u16string out;
  if (!to16<true>(in, out)) return std::nullopt;
  return out;
}

std::optional<std::string> utf16_to_utf8_strict(std::u16string_view in) {
  std::string out;
  if (!to8<true>(in, out)) return std::nullopt;
  return out;
}

size_t utf8_to_utf16_into(std::string_view in, char16_t *out, size_t cap) {
  size_t pos = 0, n = 0;
  while (pos < in.size()) {
    char32_t cp;
    if (!decode_utf8(in, pos, cp)) cp = kReplacement;
    if (cp >= 0x10000) {
      // A pair is written whole or not at all: with one unit left, U+1F600 ends the loop. No
      // terminator is added.
      if (n + 2 > cap) break;
      cp -= 0x10000;
      out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
      out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      if (n + 1 > cap) break;
      out[n++] = static_cast<char16_t>(cp);
    }
  }
  return n;
}

size_t u16len(const char16_t *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace kx::platform
