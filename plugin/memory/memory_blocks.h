// The script-only operation of the memory block registry.
#pragma once

#include <cstdint>

#include "kx_memory.h"

namespace kx {

// A new static block over the first published area with this key; null if none.
memory_block_t *KX_STDCALL mem_open(uint32_t key);

}  // namespace kx
