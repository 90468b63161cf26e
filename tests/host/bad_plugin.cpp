// A plug-in whose second entry cannot be registered: the host must stop with a clear error.
#include "kx_registration.h"

namespace {
int good() { return 1; }
const kx_entry_t entries[] = {
    {"int good()", reinterpret_cast<void *>(good), KX_CONV_STDCALL},
    {"int broken(unknown_type)", reinterpret_cast<void *>(good), KX_CONV_STDCALL},
    {nullptr, nullptr, 0},
};
}  // namespace

extern "C" KX_EXPORT const kx_entry_t *KX_STDCALL GetQelSysFunc(void) { return entries; }
