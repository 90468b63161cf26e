#include "kx_memory.h"
#include "memory_blocks.h"
#include "plugin_state.h"

namespace kx {

namespace {

// The script functions are the exports themselves.
const kx_entry_t kEntries[] = {
    KX_ENTRY("pointer_t _mem_alloc_h(pointer_t,pointer_t,size_t)", Velloc_memory_alloc_h),
    KX_ENTRY("int _mem_realloc_h(pointer_t,size_t)", Velloc_memory_realloc_h),
    KX_ENTRY("pointer_t _mem_alloc_s(pointer_t,pointer_t,size_t)", Velloc_memory_alloc_s),
    KX_ENTRY("pointer_t _mem_open(uint)", mem_open),
    KX_ENTRY("void _mem_free(pointer_t)", Velloc_memory_free),
    KX_ENTRY("pointer_t _mem_ptr(pointer_t)", Velloc_memory_ptr),
    KX_ENTRY("size_t _mem_size(pointer_t)", Velloc_memory_size),
};

}  // namespace

std::span<const kx_entry_t> memory_entries() { return kEntries; }

}  // namespace kx
