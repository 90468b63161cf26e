// Script strings (UTF-8 std::string) to and from host-heap copies.
#include <cstring>
#include <string>

#include "utf.h"
#include "velloc_host.h"

namespace {

std::string *as_string(velloc_string *s) { return reinterpret_cast<std::string *>(s); }
const std::string *as_string(const velloc_string *s) {
  return reinterpret_cast<const std::string *>(s);
}

template <typename Ch>
Ch *host_copy(const Ch *data, size_t n) {
  auto *p = static_cast<Ch *>(Velloc_malloc((n + 1) * sizeof(Ch)));
  if (!p) return nullptr;
  std::memcpy(p, data, n * sizeof(Ch));
  p[n] = Ch(0);
  return p;
}

}  // namespace

namespace kx::host {
wchar16_t *host_wide_copy(const std::string &s) {
  const std::u16string w = kx::platform::utf8_to_utf16(s);
  return host_copy(w.data(), w.size());
}
}  // namespace kx::host

extern "C" {

wchar16_t *KX_STDCALL Velloc_str2wc(const velloc_string *s) {
  if (!s) return nullptr;
  return kx::host::host_wide_copy(*as_string(s));
}

char *KX_STDCALL Velloc_str2c(const velloc_string *s) {
  if (!s) return nullptr;
  const std::string &str = *as_string(s);
  return host_copy(str.data(), str.size());
}

void KX_STDCALL Velloc_wc2str(velloc_string *s, const wchar16_t *text) {
  if (!s) return;
  if (!text) {
    as_string(s)->clear();
    return;
  }
  *as_string(s) =
      kx::platform::utf16_to_utf8(std::u16string_view(text, kx::platform::u16len(text)));
}

void KX_STDCALL Velloc_c2str(velloc_string *s, const char *text) {
  if (!s) return;
  if (!text)
    as_string(s)->clear();
  else
    *as_string(s) = text;
}

velloc_string *KX_STDCALL Velloc_StringArea(void) {
  static std::string area;
  return reinterpret_cast<velloc_string *>(&area);
}

}  // extern "C"
