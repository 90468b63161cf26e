#include "plugin_state.h"

namespace kx {

// Registered in this order; the family's functions are added here as they are built.
std::span<const kx_entry_t> dotnet_entries() { return {}; }

}  // namespace kx
