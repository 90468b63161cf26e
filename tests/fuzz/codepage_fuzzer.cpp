// The text service's conversions: multibyte to UTF-16 and back in every code page we name,
// with lengths 0 and odd, invalid sequences and lone surrogates, and the CR/LF line-end
// conversions, wide, narrow and through a code page.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codepage.h"
#include "fuzz_input.h"
#include "text_convert.h"

namespace {

constexpr int kCodePages[] = {0,     -1,    37,    437,   850,   866,   874,   932,   936,
                              949,   950,   1200,  1201,  1250,  1251,  1252,  1253,  1255,
                              1256,  1258,  1361,  10000, 12000, 12001, 20127, 20866, 20932,
                              28591, 28595, 28605, 50220, 51949, 54936, 65000, 65001, 2};

// Code pages where every byte sequence that decodes has exactly one spelling.
bool one_spelling(int cp) { return cp == 65001 || cp == 28591 || cp == 1252 || cp == 20127; }

bool has_lone_surrogate(const std::u16string &s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        ++i;
        continue;
      }
      return true;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return true;
  }
  return false;
}

template <typename Ch>
std::basic_string<Ch> take(Ch *p) {
  KX_FUZZ_CHECK(p != nullptr);
  std::basic_string<Ch> s(p);
  std::free(p);
  return s;
}

template <typename Ch>
bool has_crlf(const std::basic_string<Ch> &s) {
  return s.find(std::basic_string<Ch>{Ch('\r'), Ch('\n')}) != std::basic_string<Ch>::npos;
}

// The line-end conversions of one text: no CR LF is left, and converting back and forth
// ends where converting once did; in place gives the same as into a new buffer.
template <typename Ch, typename Fn1, typename Fn2>
void line_ends(const std::basic_string<Ch> &text, Fn1 to_lf, Fn2 to_crlf) {
  const std::basic_string<Ch> lf = take(to_lf(nullptr, text.c_str()));
  KX_FUZZ_CHECK(lf.size() <= text.size());
  KX_FUZZ_CHECK(!has_crlf(lf));
  const std::basic_string<Ch> crlf = take(to_crlf(nullptr, text.c_str()));
  KX_FUZZ_CHECK(crlf.size() <= 2 * text.size());
  KX_FUZZ_CHECK(take(to_lf(nullptr, crlf.c_str())) == lf);
  std::basic_string<Ch> in_place = text;
  KX_FUZZ_CHECK(to_lf(in_place.data(), in_place.data()) == in_place.data());
  KX_FUZZ_CHECK(std::basic_string<Ch>(in_place.c_str()) == lf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const int cp = kCodePages[in.byte() % (sizeof kCodePages / sizeof kCodePages[0])];
  const uint8_t mode = in.byte();
  const std::string_view raw = in.rest();

  if (mode & 1) {  // the input as UTF-16 units, odd length included
    std::u16string wide(raw.size() / 2, u'\0');
    std::memcpy(wide.data(), raw.data(), wide.size() * 2);
    std::string narrow;
    if (kx::platform::wide_to_multibyte(wide, cp, narrow)) {
      std::u16string back;
      const bool decoded = kx::platform::multibyte_to_wide(narrow, cp, back);
      if (cp == 65001 || cp == 1200 || cp == 1201 || cp == 12000 || cp == 12001) {
        // A Unicode form holds every text; only lone surrogates may change.
        KX_FUZZ_CHECK(decoded);
        if (!has_lone_surrogate(wide))
          KX_FUZZ_CHECK(back == wide);
        else
          KX_FUZZ_CHECK(back.size() <= wide.size());
      }
    }
    const std::u16string text(wide.c_str());  // up to the first 0, as the C functions read it
    if (char *mb = wcs2mbcs(text.c_str(), cp)) std::free(mb);
    line_ends(text, wcs_crlf2cr, wcs_cr2crlf);
  } else {
    const std::string text(raw.data(), strnlen(raw.data(), raw.size()));
    std::u16string wide;
    if (kx::platform::multibyte_to_wide(raw, cp, wide)) {
      std::string back;
      KX_FUZZ_CHECK(kx::platform::wide_to_multibyte(wide, cp, back));
      if (one_spelling(cp)) KX_FUZZ_CHECK(back == raw);
    }
    if (wchar16_t *w = mbcs2wcs(text.c_str(), cp)) {
      std::free(w);
      // Through a code page the line ends change only: never a longer text, so that a
      // conversion in place stays inside the caller's buffer.
      std::string in_place = text;
      char *lf = mbcs_crlf2cr(in_place.data(), in_place.data(), cp);
      if (lf) KX_FUZZ_CHECK(std::strlen(lf) <= text.size());
      std::string buffer(2 * text.size() + 2, '\0');
      if (char *crlf = mbcs_cr2crlf(buffer.data(), text.c_str(), cp))
        KX_FUZZ_CHECK(std::strlen(crlf) <= 2 * text.size() + 1);
    }
    line_ends(text, sbcs_crlf2cr, sbcs_cr2crlf);
  }
  return 0;
}
