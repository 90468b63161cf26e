// A family that is not part of this build registers nothing; each family's own definition
// replaces these.
#include "plugin_state.h"

#define KX_FAMILY_DEFAULT(name) \
  __attribute__((weak)) std::span<const kx_entry_t> name() { return {}; }

namespace kx {
KX_FAMILY_DEFAULT(fs_entries)
KX_FAMILY_DEFAULT(math_entries)
KX_FAMILY_DEFAULT(type_entries)
KX_FAMILY_DEFAULT(memory_entries)
KX_FAMILY_DEFAULT(array_entries)
KX_FAMILY_DEFAULT(dialog_entries)
KX_FAMILY_DEFAULT(zip_entries)
KX_FAMILY_DEFAULT(dotnet_entries)
}  // namespace kx
