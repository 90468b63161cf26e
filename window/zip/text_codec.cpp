#include "text_codec.h"

#include <cerrno>
#include <cstring>

#include "codepage.h"
#include "utf.h"

namespace kx::zip {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr const char *kUtf16Native = "UTF-16LE";
#else
constexpr const char *kUtf16Native = "UTF-16BE";
#endif

bool starts_with(const std::string &s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::memcmp(s.data(), prefix.data(), prefix.size()) == 0;
}

constexpr std::string_view kBomUtf8("\xEF\xBB\xBF", 3);
constexpr std::string_view kBomUtf16Le("\xFF\xFE", 2);
constexpr std::string_view kBomUtf16Be("\xFE\xFF", 2);
constexpr std::string_view kBomUtf32Le("\xFF\xFE\x00\x00", 4);
constexpr std::string_view kBomUtf32Be("\x00\x00\xFE\xFF", 4);

char16_t *put_code_point(char16_t *o, uint32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    *o++ = static_cast<char16_t>(0xD800 + (cp >> 10));
    *o++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    *o++ = static_cast<char16_t>(cp);
  }
  return o;
}

// Decodes as much as is complete; returns the bytes consumed. Each maximal ill-formed
// subsequence becomes one U+FFFD.
size_t decode_utf8(const unsigned char *s, size_t n, bool final, std::u16string &out) {
  const size_t base = out.size();
  out.resize(base + n);  // never more units than bytes
  char16_t *o = out.data() + base;
  size_t i = 0;
  while (i < n) {
    unsigned c = s[i];
    if (c < 0x80) {
      // Runs of ASCII, the common case, eight bytes at a time.
      for (uint64_t w; i + 8 <= n; i += 8, o += 8) {
        std::memcpy(&w, s + i, 8);
        if (w & 0x8080808080808080ull) break;
        for (int k = 0; k < 8; ++k) o[k] = s[i + k];
      }
      while (i < n && s[i] < 0x80) *o++ = s[i++];
      continue;
    }
    int len;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      *o++ = kReplacement;
      ++i;
      continue;
    }
    unsigned lo = 0x80, hi = 0xBF;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    int j = 1;
    for (; j < len && i + j < n; ++j) {
      const unsigned b = s[i + j];
      if (b < lo || b > hi) break;
      cp = (cp << 6) | (b & 0x3F);
      lo = 0x80;
      hi = 0xBF;
    }
    if (j < len) {
      if (i + j == n && !final) break;  // cut by the end of this chunk
      *o++ = kReplacement;
      i += j;
      continue;
    }
    o = put_code_point(o, cp);
    i += len;
  }
  out.resize(o - out.data());
  return i;
}

size_t decode_utf16(const unsigned char *s, size_t n, bool big_endian, std::u16string &out) {
  const size_t units = n / 2;
  const size_t base = out.size();
  out.resize(base + units);
  for (size_t k = 0; k < units; ++k) {
    const unsigned a = s[2 * k], b = s[2 * k + 1];
    out[base + k] = static_cast<char16_t>(big_endian ? (a << 8) | b : (b << 8) | a);
  }
  return units * 2;
}

size_t decode_utf32(const unsigned char *s, size_t n, bool big_endian, std::u16string &out) {
  const size_t units = n / 4;
  const size_t base = out.size();
  out.resize(base + 2 * units);
  char16_t *o = out.data() + base;
  for (size_t k = 0; k < units; ++k) {
    const unsigned char *q = s + 4 * k;
    const uint32_t cp = big_endian ? (uint32_t(q[0]) << 24) | (q[1] << 16) | (q[2] << 8) | q[3]
                                   : (uint32_t(q[3]) << 24) | (q[2] << 16) | (q[1] << 8) | q[0];
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      *o++ = kReplacement;
    else
      o = put_code_point(o, cp);
  }
  out.resize(o - out.data());
  return units * 4;
}

}  // namespace

TextDecoder::~TextDecoder() {
  if (cd_ != kNoIconv) iconv_close(cd_);
}

void TextDecoder::use_kind(Kind k) {
  kind_ = k;
  if (k != Kind::kIconv && cd_ != kNoIconv) {
    iconv_close(cd_);
    cd_ = kNoIconv;
  }
}

bool TextDecoder::init(int cp, bool detect_bom) {
  const char *name = platform::iconv_name(cp);
  if (!name) return false;
  detect_bom_ = detect_bom;
  if (std::strcmp(name, "UTF-8") == 0) {
    use_kind(Kind::kUtf8);
  } else if (std::strcmp(name, "UTF-16LE") == 0) {
    use_kind(Kind::kUtf16Le);
  } else if (std::strcmp(name, "UTF-16BE") == 0) {
    use_kind(Kind::kUtf16Be);
  } else if (std::strcmp(name, "UTF-32LE") == 0) {
    use_kind(Kind::kUtf32Le);
  } else if (std::strcmp(name, "UTF-32BE") == 0) {
    use_kind(Kind::kUtf32Be);
  } else {
    cd_ = iconv_open(kUtf16Native, name);
    if (cd_ == kNoIconv) return false;
    kind_ = Kind::kIconv;
  }
  return true;
}

void TextDecoder::start(bool final, std::u16string &out) {
  if (head_.size() < 4 && !final) return;
  size_t skip = 0;
  if (detect_bom_) {
    // The four-byte marks first: FF FE 00 00 is UTF-32, not UTF-16 followed by NUL.
    if (starts_with(head_, kBomUtf32Le)) {
      use_kind(Kind::kUtf32Le);
      skip = 4;
    } else if (starts_with(head_, kBomUtf32Be)) {
      use_kind(Kind::kUtf32Be);
      skip = 4;
    } else if (starts_with(head_, kBomUtf8)) {
      use_kind(Kind::kUtf8);
      skip = 3;
    } else if (starts_with(head_, kBomUtf16Le)) {
      use_kind(Kind::kUtf16Le);
      skip = 2;
    } else if (starts_with(head_, kBomUtf16Be)) {
      use_kind(Kind::kUtf16Be);
      skip = 2;
    }
  } else {
    std::string_view own;
    switch (kind_) {
      case Kind::kUtf8:
        own = kBomUtf8;
        break;
      case Kind::kUtf16Le:
        own = kBomUtf16Le;
        break;
      case Kind::kUtf16Be:
        own = kBomUtf16Be;
        break;
      case Kind::kUtf32Le:
        own = kBomUtf32Le;
        break;
      case Kind::kUtf32Be:
        own = kBomUtf32Be;
        break;
      case Kind::kIconv:
        break;
    }
    if (!own.empty() && starts_with(head_, own)) skip = own.size();
  }
  started_ = true;
  std::string head = std::move(head_);
  head_.clear();
  decode_body(reinterpret_cast<const unsigned char *>(head.data()) + skip, head.size() - skip,
              final, out);
}

void TextDecoder::decode(const char *data, size_t n, std::u16string &out) {
  if (!started_) {
    head_.append(data, n);
    start(false, out);
    return;
  }
  decode_body(reinterpret_cast<const unsigned char *>(data), n, false, out);
}

void TextDecoder::finish(std::u16string &out) {
  if (!started_) {
    start(true, out);
    return;
  }
  decode_body(nullptr, 0, true, out);
}

void TextDecoder::decode_body(const unsigned char *s, size_t n, bool final, std::u16string &out) {
  if (!pending_.empty()) {
    scratch_ = pending_;
    scratch_.append(reinterpret_cast<const char *>(s), n);
    pending_.clear();
    s = reinterpret_cast<const unsigned char *>(scratch_.data());
    n = scratch_.size();
  }
  const size_t used = decode_some(s, n, final, out);
  if (used < n) {
    if (final)
      out.push_back(kReplacement);
    else
      pending_.assign(reinterpret_cast<const char *>(s) + used, n - used);
  }
}

size_t TextDecoder::decode_some(const unsigned char *s, size_t n, bool final, std::u16string &out) {
  switch (kind_) {
    case Kind::kUtf8:
      return decode_utf8(s, n, final, out);
    case Kind::kUtf16Le:
      return decode_utf16(s, n, false, out);
    case Kind::kUtf16Be:
      return decode_utf16(s, n, true, out);
    case Kind::kUtf32Le:
      return decode_utf32(s, n, false, out);
    case Kind::kUtf32Be:
      return decode_utf32(s, n, true, out);
    case Kind::kIconv:
      return decode_iconv(s, n, final, out);
  }
  return n;
}

size_t TextDecoder::decode_iconv(const unsigned char *s, size_t n, bool final,
                                 std::u16string &out) {
  auto *src = const_cast<char *>(reinterpret_cast<const char *>(s));
  size_t left = n;
  size_t base = out.size();
  out.resize(base + n + 16);
  auto convert = [&](char **in, size_t *in_left) {
    char *dst = reinterpret_cast<char *>(out.data() + base);
    size_t room = (out.size() - base) * 2;
    const size_t r = iconv(cd_, in, in_left, &dst, &room);
    base = (dst - reinterpret_cast<char *>(out.data())) / 2;
    return r;
  };
  while (left > 0) {
    if (convert(&src, &left) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2 + 16);
    } else if (errno == EINVAL) {
      break;  // cut at the end: the rest waits, or becomes U+FFFD at the end
    } else {
      // A byte the code page does not allow.
      if (base >= out.size()) out.resize(out.size() + 16);
      out[base++] = kReplacement;
      ++src;
      --left;
    }
  }
  if (final && left == 0) {
    if (out.size() - base < 16) out.resize(base + 16);
    convert(nullptr, nullptr);  // a shift state may still hold characters
  }
  out.resize(base);
  return n - left;
}

}  // namespace kx::zip
