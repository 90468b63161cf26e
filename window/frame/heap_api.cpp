// The heap slots of table 0 hand out this library's own C heap, so that callers with
// another run-time release our results correctly.
#include "heap_api.h"

#include <cstdlib>
#include <cstring>

namespace kx::orvex {

char *heap_strdup(const char *s) {
  if (!s) return nullptr;
  const size_t n = std::strlen(s) + 1;
  auto *p = static_cast<char *>(std::malloc(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

wchar16_t *heap_wcsdup(const wchar16_t *s) {
  if (!s) return nullptr;
  size_t n = 0;
  while (s[n]) ++n;
  auto *p = static_cast<wchar16_t *>(std::malloc((n + 1) * sizeof(wchar16_t)));
  if (p) std::memcpy(p, s, (n + 1) * sizeof(wchar16_t));
  return p;
}

}  // namespace kx::orvex
