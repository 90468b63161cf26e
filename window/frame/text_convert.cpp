#include "text_convert.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "codepage.h"
#include "utf.h"

namespace kx::orvex {
void *(*text_alloc)(size_t size) = std::malloc;
}  // namespace kx::orvex

using kx::orvex::text_alloc;

namespace {

template <typename Ch>
size_t text_len(const Ch *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// CR LF -> LF and a lone CR -> LF, except a CR that ends the text.
template <typename Ch>
Ch *crlf2cr(Ch *dst, const Ch *src) {
  if (!src) return nullptr;
  const size_t n = text_len(src);
  if (!dst) {
    dst = static_cast<Ch *>(text_alloc((n + 1) * sizeof(Ch)));
    if (!dst) return nullptr;
  }
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    const Ch c = src[i];
    if (c == Ch('\r') && i + 1 < n) {
      dst[o++] = Ch('\n');
      if (src[i + 1] == Ch('\n')) ++i;
    } else {
      dst[o++] = c;  // writing never overtakes reading, so dst may be src
    }
  }
  dst[o] = Ch(0);
  return dst;
}

// A lone LF -> CR LF and a lone CR -> CR LF, except a CR that ends the text.
template <typename Ch>
Ch *cr2crlf(Ch *dst, const Ch *src) {
  if (!src) return nullptr;
  const size_t n = text_len(src);
  if (!dst) {
    dst = static_cast<Ch *>(text_alloc((2 * n + 2) * sizeof(Ch)));
    if (!dst) return nullptr;
  }
  size_t o = 0;
  for (size_t i = 0; i < n; ++i) {
    const Ch c = src[i];
    if (c == Ch('\r')) {
      dst[o++] = c;
      if (i + 1 < n) {
        dst[o++] = Ch('\n');
        if (src[i + 1] == Ch('\n')) ++i;
      }
    } else if (c == Ch('\n')) {
      dst[o++] = Ch('\r');
      dst[o++] = Ch('\n');
    } else {
      dst[o++] = c;
    }
  }
  dst[o] = Ch(0);
  return dst;
}

template <typename Ch>
Ch *copy_out(const std::basic_string<Ch> &s) {
  auto *p = static_cast<Ch *>(text_alloc((s.size() + 1) * sizeof(Ch)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(Ch));
  p[s.size()] = Ch(0);
  return p;
}

// Multibyte text through a wide-text conversion and back. A caller's dst is written only
// when the result fits the room the line-end conversion promises (room_per_byte bytes for
// each byte of src, plus the terminator): a code page with more than one spelling of a text
// (UTF-7, ISO-2022-JP) can come back longer than the caller's text, and dst may be src.
template <typename WideFn>
char *via_wide(char *dst, const char *src, int cp, size_t room_per_byte, WideFn convert) {
  const size_t room = src ? room_per_byte * std::strlen(src) + 1 : 0;
  wchar16_t *wide = mbcs2wcs(src, cp);
  if (!wide) return nullptr;
  wchar16_t *converted = convert(nullptr, wide);
  std::free(wide);
  if (!converted) return nullptr;
  char *mb = wcs2mbcs(converted, cp);
  std::free(converted);
  if (!mb || !dst) return mb;
  const size_t size = std::strlen(mb) + 1;
  if (size > room) {
    std::free(mb);
    return nullptr;
  }
  std::memcpy(dst, mb, size);
  std::free(mb);
  return dst;
}

}  // namespace

extern "C" {

char *KX_STDCALL wcs2mbcs(const wchar16_t *wp, int cp) {
  if (!wp) return nullptr;
  std::string out;
  if (!kx::platform::wide_to_multibyte(std::u16string_view(wp, text_len(wp)), cp, out))
    return nullptr;
  return copy_out(out);
}

wchar16_t *KX_STDCALL mbcs2wcs(const char *p, int cp) {
  if (!p) return nullptr;
  std::u16string out;
  if (!kx::platform::multibyte_to_wide(std::string_view(p), cp, out)) return nullptr;
  return copy_out(out);
}

wchar16_t *KX_STDCALL wcs_crlf2cr(wchar16_t *dst, const wchar16_t *src) {
  return crlf2cr(dst, src);
}
char *KX_STDCALL sbcs_crlf2cr(char *dst, const char *src) { return crlf2cr(dst, src); }
wchar16_t *KX_STDCALL wcs_cr2crlf(wchar16_t *dst, const wchar16_t *src) {
  return cr2crlf(dst, src);
}
char *KX_STDCALL sbcs_cr2crlf(char *dst, const char *src) { return cr2crlf(dst, src); }

char *KX_STDCALL mbcs_crlf2cr(char *dst, const char *src, int cp) {
  return via_wide(dst, src, cp, 1, wcs_crlf2cr);
}

char *KX_STDCALL mbcs_cr2crlf(char *dst, const char *src, int cp) {
  return via_wide(dst, src, cp, 2, wcs_cr2crlf);
}

}  // extern "C"
