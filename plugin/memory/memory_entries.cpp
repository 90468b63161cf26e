#include "kx_memory.h"
#include "memory_blocks.h"
#include "plugin_state.h"

namespace kx {

namespace {

KX_DOC_FAMILY("memory", "Memory blocks")

// The script functions are the exports themselves.
const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("pointer_t _mem_alloc_h(pointer_t,pointer_t,size_t)", Velloc_memory_alloc_h,
                 "Makes a block (a new one when the first argument is null) own data on the host "
                 "heap: the given data is taken over, or with null data size fresh bytes are "
                 "allocated; a size of 0 with data means a NUL-terminated text.",
                 "null when out of memory or for 4 GB or more; a block passed in is then released"),
    KX_ENTRY_DOC("int _mem_realloc_h(pointer_t,size_t)", Velloc_memory_realloc_h,
                 "Resizes the data a block owns; returns 1.",
                 "0 with the block unchanged for a null block, a block without data, a static "
                 "block or no memory"),
    KX_ENTRY_DOC(
        "pointer_t _mem_alloc_s(pointer_t,pointer_t,size_t)", Velloc_memory_alloc_s,
        "Makes a block (a new one when the first argument is null) refer to data that belongs to "
        "someone else and is never released by it; a size of 0 means a NUL-terminated text.",
        "null for null data or when out of memory"),
    KX_ENTRY_DOC(
        "pointer_t _mem_open(uint)", mem_open,
        "Opens a new static block over the memory area another module published under the key.",
        "null when no area has the key or none is published"),
    KX_ENTRY_DOC("void _mem_free(pointer_t)", Velloc_memory_free,
                 "Releases a block and the data it owns; static data stays.",
                 "a null block is ignored; a block already released is refused with errno EFAULT, "
                 "and so is every block function given one. Raw addresses (from _mem_ptr or "
                 "_array2ptr) are not checked: one used after its block is gone is undefined, "
                 "as in C"),
    KX_ENTRY_DOC("pointer_t _mem_ptr(pointer_t)", Velloc_memory_ptr,
                 "The address of a block's data.",
                 "null for a null block; null with errno EFAULT for a released one"),
    KX_ENTRY_DOC("size_t _mem_size(pointer_t)", Velloc_memory_size,
                 "The size of a block's data in bytes.",
                 "0 for a null block; 0 with errno EFAULT for a released one"),
};

}  // namespace

std::span<const kx_entry_t> memory_entries() { return kEntries; }

}  // namespace kx
