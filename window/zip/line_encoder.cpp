#include "line_encoder.h"

#include <cerrno>
#include <cstring>

#include "codepage.h"

namespace kx::zip {
namespace {

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

bool is_high(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

constexpr char16_t kReplacement = 0xFFFD;
constexpr char kDefaultChar = '?';

// UTF-8 straight into out; a lone surrogate becomes U+FFFD.
void put_utf8(std::u16string_view text, std::string &out) {
  const size_t base = out.size();
  out.resize(base + text.size() * 3);
  auto *o = reinterpret_cast<unsigned char *>(out.data() + base);
  const char16_t *s = text.data();
  const char16_t *end = s + text.size();
  while (s < end) {
    // Runs of ASCII, the common case, go a unit at a time without branches on the kind.
    while (s < end && *s < 0x80) *o++ = static_cast<unsigned char>(*s++);
    if (s == end) break;
    const char16_t c = *s++;
    if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (is_high(c) && s < end && is_low(*s)) {
      const uint32_t cp = 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (*s++ - 0xDC00);
      *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
      *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    } else {
      const char16_t u = is_high(c) || is_low(c) ? kReplacement : c;
      *o++ = static_cast<unsigned char>(0xE0 | (u >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      *o++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
  }
  out.resize(static_cast<size_t>(reinterpret_cast<char *>(o) - out.data()));
}

// A lone surrogate becomes U+FFFD.
void put_utf16(std::u16string_view text, bool big_endian, std::string &out) {
  const size_t base = out.size();
  out.resize(base + text.size() * 2);
  char *o = out.data() + base;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (is_high(c) && i + 1 < text.size() && is_low(text[i + 1])) {
      // the pair is written as it is, unit by unit
    } else if (is_low(c) && i > 0 && is_high(text[i - 1])) {
      // the second unit of a pair
    } else if (is_high(c) || is_low(c)) {
      c = kReplacement;
    }
    const char lo = static_cast<char>(c & 0xFF), hi = static_cast<char>(c >> 8);
    *o++ = big_endian ? hi : lo;
    *o++ = big_endian ? lo : hi;
  }
}

}  // namespace

LineEncoder::~LineEncoder() {
  if (cd_ != kNoIconv) iconv_close(cd_);
}

bool LineEncoder::init(int cp) {
  const char *name = platform::iconv_name(cp);
  if (!name) return false;
  // Only the Unicode code pages named by number carry a mark; the system code page (-1, 0)
  // is treated like the ANSI code pages, which have none.
  switch (cp) {
    case 65001:
      bom_ = std::string_view("\xEF\xBB\xBF", 3);
      break;
    case 1200:
      bom_ = std::string_view("\xFF\xFE", 2);
      break;
    case 1201:
      bom_ = std::string_view("\xFE\xFF", 2);
      break;
    case 12000:
      bom_ = std::string_view("\xFF\xFE\x00\x00", 4);
      break;
    case 12001:
      bom_ = std::string_view("\x00\x00\xFE\xFF", 4);
      break;
    default:
      bom_ = {};
  }
  if (std::strcmp(name, "UTF-8") == 0) {
    kind_ = Kind::kUtf8;
    return true;
  }
  if (std::strcmp(name, "UTF-16LE") == 0 || std::strcmp(name, "UTF-16BE") == 0) {
    kind_ = name[6] == 'L' ? Kind::kUtf16Le : Kind::kUtf16Be;
    return true;
  }
  cd_ = iconv_open(name, "UTF-16LE");
  if (cd_ == kNoIconv) return false;
  // The Unicode code pages write U+FFFD, the others their default character.
  if (cp == 12000 || cp == 12001) {
    char16_t unit = kReplacement;
    auto *src = reinterpret_cast<char *>(&unit);
    char buf[8];
    char *dst = buf;
    size_t src_left = 2, dst_left = sizeof buf;
    if (iconv(cd_, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1))
      replacement_.assign(buf, static_cast<size_t>(dst - buf));
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  }
  kind_ = build_table(name) ? Kind::kTable : Kind::kIconv;
  return true;
}

// A code page whose every byte alone is a whole character (or no character) is single-byte:
// its table is the inverse of decoding each byte. Code pages with lead bytes, shift states or
// bytes that stand for more than one unit keep iconv.
bool LineEncoder::build_table(const char *name) {
  const iconv_t dec = iconv_open("UTF-16LE", name);
  if (dec == kNoIconv) return false;
  auto table = std::make_unique<std::array<uint8_t, 65536>>();
  table->fill(0);
  bool single = true;
  for (int b = 1; b < 256 && single; ++b) {
    char in = static_cast<char>(b);
    char16_t unit[4];
    char *src = &in, *dst = reinterpret_cast<char *>(unit);
    size_t src_left = 1, dst_left = sizeof unit;
    iconv(dec, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(dec, &src, &src_left, &dst, &dst_left);
    const size_t units = (sizeof unit - dst_left) / 2;
    if (r == static_cast<size_t>(-1)) {
      if (errno != EILSEQ) single = false;  // a lead byte: it waits for more
      continue;
    }
    if (units != 1 || is_high(unit[0]) || is_low(unit[0])) {
      single = false;
    } else if (unit[0] != 0 && (*table)[unit[0]] == 0) {
      (*table)[unit[0]] = static_cast<uint8_t>(b);
    }
  }
  // NUL must stay NUL, which is how the table marks the units it has no byte for.
  iconv_close(dec);
  if (!single) return false;
  table_ = std::move(table);
  return true;
}

bool LineEncoder::encode(std::u16string_view text, std::string &out) {
  switch (kind_) {
    case Kind::kUtf8:
      put_utf8(text, out);
      return true;
    case Kind::kUtf16Le:
      put_utf16(text, false, out);
      return true;
    case Kind::kUtf16Be:
      put_utf16(text, true, out);
      return true;
    case Kind::kTable: {
      const size_t base = out.size();
      out.resize(base + text.size());
      char *o = out.data() + base;
      const auto &table = *table_;
      for (const char16_t c : text) {
        const uint8_t b = table[c];
        *o++ = b == 0 && c != 0 ? kDefaultChar : static_cast<char>(b);
      }
      return true;
    }
    case Kind::kIconv:
      return encode_iconv(text, out);
  }
  return false;
}

bool LineEncoder::encode_iconv(std::u16string_view text, std::string &out) {
  const size_t base = out.size();
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);
  out.resize(base + text.size() * 4 + 16);
  auto *src = const_cast<char *>(reinterpret_cast<const char *>(text.data()));
  size_t src_left = text.size() * 2;
  char *dst = out.data() + base;
  size_t dst_left = out.size() - base;
  for (;;) {
    const bool flushing = src_left == 0;
    const size_t r = flushing ? iconv(cd_, nullptr, nullptr, &dst, &dst_left)
                              : iconv(cd_, &src, &src_left, &dst, &dst_left);
    if (r != static_cast<size_t>(-1)) {
      if (flushing) break;
      continue;
    }
    if (errno == EILSEQ || errno == EINVAL) {
      // A character without a byte sequence here, or a lone surrogate: the default character
      // in its place, and on after the unit (or the pair).
      const auto *unit = reinterpret_cast<const char16_t *>(src);
      const size_t skip = is_high(unit[0]) && src_left >= 4 && is_low(unit[1]) ? 4 : 2;
      src += skip;
      src_left -= skip;
      if (dst_left < replacement_.size()) {
        const size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2 + 16);
        dst = out.data() + used;
        dst_left = out.size() - used;
      }
      std::memcpy(dst, replacement_.data(), replacement_.size());
      dst += replacement_.size();
      dst_left -= replacement_.size();
      continue;
    }
    if (errno != E2BIG) {
      out.resize(base);
      return false;
    }
    const size_t used = static_cast<size_t>(dst - out.data());
    out.resize(out.size() * 2 + 16);
    dst = out.data() + used;
    dst_left = out.size() - used;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  return true;
}

}  // namespace kx::zip
