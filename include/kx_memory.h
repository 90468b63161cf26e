/* Memory blocks shared between scripts, the host and other modules, and the table of named
   memory areas that a module publishes. Exported by the plug-in. */
#ifndef KX_MEMORY_H
#define KX_MEMORY_H

#include "kx_platform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A byte range and whether the block owns it. Allocated on the host heap; scripts hold it as a
   pointer_t. An owning block's data lies on the host heap and is released with the block. */
typedef struct memory_block_t {
  void *data;
  uint32_t size;
  uint8_t is_static; /* 0: the block owns data; 1: data belongs to someone else */
} memory_block_t;

/* One published area. A group is an array of these ended by key 0; size 0 means data is a
   NUL-terminated 8-bit text counted with its terminator. */
typedef struct memory_area_t {
  uint32_t key;
  uint32_t size;
  void *data;
} memory_area_t;

/* The registered table: a null-terminated array of pointers to groups. */
typedef memory_area_t **memory_area_table_t;

/* A null result means nothing was taken over: data passed in stays the caller's. A block passed
   in no longer exists after a null result. */
KX_EXPORT memory_block_t *KX_STDCALL Velloc_memory_alloc_h(memory_block_t *block, void *data,
                                                           size_t size);
/* 1 on success; 0 leaves the block unchanged. Data the block does not own is never resized. */
KX_EXPORT int KX_STDCALL Velloc_memory_realloc_h(memory_block_t *block, size_t size);
/* A block over data that belongs to someone else; null if data is null or out of memory. */
KX_EXPORT memory_block_t *KX_STDCALL Velloc_memory_alloc_s(memory_block_t *block, void *data,
                                                           size_t size);
KX_EXPORT void KX_STDCALL Velloc_memory_free(memory_block_t *block);
/* Null and 0 for a null block. */
KX_EXPORT void *KX_STDCALL Velloc_memory_ptr(const memory_block_t *block);
KX_EXPORT size_t KX_STDCALL Velloc_memory_size(const memory_block_t *block);
/* Replaces the registered table (null empties it) and returns the new one. */
KX_EXPORT memory_area_table_t KX_STDCALL Velloc_register_memory(memory_area_table_t table);

#ifdef __cplusplus
}

#if UINTPTR_MAX == 0xffffffffu
static_assert(offsetof(memory_block_t, data) == 0 && offsetof(memory_block_t, size) == 4 &&
              offsetof(memory_block_t, is_static) == 8 && sizeof(memory_block_t) == 12);
static_assert(offsetof(memory_area_t, key) == 0 && offsetof(memory_area_t, size) == 4 &&
              offsetof(memory_area_t, data) == 8 && sizeof(memory_area_t) == 12);
#else
static_assert(offsetof(memory_block_t, data) == 0 && offsetof(memory_block_t, size) == 8 &&
              offsetof(memory_block_t, is_static) == 12 && sizeof(memory_block_t) == 16);
static_assert(offsetof(memory_area_t, key) == 0 && offsetof(memory_area_t, size) == 4 &&
              offsetof(memory_area_t, data) == 8 && sizeof(memory_area_t) == 16);
#endif
#endif

#endif
