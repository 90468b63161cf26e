// Stands in for the window library: records which tables the plug-in asks for.
#include "orvex_api.h"

namespace {
unsigned g_requested = 0;
}  // namespace

extern "C" KX_EXPORT unsigned fake_orvex_requested() { return g_requested; }

#ifndef FAKE_WITHOUT_API
extern "C" KX_EXPORT const void *KX_STDCALL OrvexAPI(uint16_t act) {
  if (act > 5) return nullptr;
  // Distinct non-null tables; the plug-in only stores them.
  static char storage[6][256];
  g_requested |= 1u << act;
  return storage[act];
}
#endif
