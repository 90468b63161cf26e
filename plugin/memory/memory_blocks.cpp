// The memory block registry: blocks over owned or foreign bytes, and the published areas that
// scripts open by key. Every operation is an export and, unchanged, a script function.
#include "memory_blocks.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "block_ledger.h"
#include "kx_memory.h"
#include "velloc_host.h"

namespace {

// The size field is 32 bits wide; larger requests fail instead of being cut short.
constexpr size_t kMaxBlockSize = UINT32_MAX;

std::atomic<memory_area_table_t> g_registry{nullptr};

// A size of 0 given with data means the data is a NUL-terminated text, counted with its NUL.
size_t effective_size(const void *data, size_t size) {
  if (data != nullptr && size == 0) return std::strlen(static_cast<const char *>(data)) + 1;
  return size;
}

memory_block_t *new_record() {
  auto *block = static_cast<memory_block_t *>(Velloc_malloc(sizeof(memory_block_t)));
  if (block != nullptr) {
    *block = memory_block_t{};
    kx::block_ledger::note_live(block);
  }
  return block;
}

void release_record(memory_block_t *block) {
  kx::block_ledger::note_released(block);
  Velloc_free(block);
}

// A record released before: its memory may belong to anything now. Refused with EFAULT.
bool refused(const memory_block_t *block) {
  if (block == nullptr || !kx::block_ledger::is_released(block)) return false;
  Velloc_SetErrno(EFAULT);
  return true;
}

// Drops the block's data, releasing it if the block owns it. Data that is about to be stored
// again (`keep`) is never released: that would leave the block pointing at freed memory.
void drop_data(memory_block_t *block, const void *keep) {
  if (block->data != nullptr && block->is_static == 0 && block->data != keep) {
    Velloc_free(block->data);
  }
  block->data = nullptr;
  block->size = 0;
}

void store(memory_block_t *block, void *data, size_t size, uint8_t is_static) {
  block->data = data;
  block->size = static_cast<uint32_t>(size);
  block->is_static = is_static;
}

}  // namespace

extern "C" {

memory_block_t *KX_STDCALL Velloc_memory_alloc_h(memory_block_t *block, void *data, size_t size) {
  size = effective_size(data, size);
  if (refused(block)) return nullptr;
  if (block == nullptr) {
    if (size > kMaxBlockSize) return nullptr;
    block = new_record();
    if (block == nullptr) return nullptr;
  } else {
    drop_data(block, data);
    if (size > kMaxBlockSize) {
      release_record(block);
      return nullptr;
    }
  }
  if (data == nullptr) {
    // One byte at least, so that an empty owning block still has data to resize later.
    data = Velloc_malloc(size == 0 ? 1 : size);
    if (data == nullptr) {
      release_record(block);
      return nullptr;
    }
  }
  store(block, data, size, 0);
  return block;
}

int KX_STDCALL Velloc_memory_realloc_h(memory_block_t *block, size_t size) {
  if (refused(block) || block == nullptr || block->data == nullptr) return 0;
  if (block->is_static != 0 || size > kMaxBlockSize) return 0;
  void *data = Velloc_realloc(block->data, size == 0 ? 1 : size);
  if (data == nullptr) return 0;
  store(block, data, size, 0);
  return 1;
}

memory_block_t *KX_STDCALL Velloc_memory_alloc_s(memory_block_t *block, void *data, size_t size) {
  if (data == nullptr || refused(block)) return nullptr;
  size = effective_size(data, size);
  if (size > kMaxBlockSize) return nullptr;
  if (block == nullptr) {
    block = new_record();
    if (block == nullptr) return nullptr;
  } else {
    drop_data(block, data);
  }
  store(block, data, size, 1);
  return block;
}

void KX_STDCALL Velloc_memory_free(memory_block_t *block) {
  if (block == nullptr || refused(block)) return;
  drop_data(block, nullptr);
  release_record(block);
}

void *KX_STDCALL Velloc_memory_ptr(const memory_block_t *block) {
  return block == nullptr || refused(block) ? nullptr : block->data;
}

size_t KX_STDCALL Velloc_memory_size(const memory_block_t *block) {
  return block == nullptr || refused(block) ? 0 : block->size;
}

memory_area_table_t KX_STDCALL Velloc_register_memory(memory_area_table_t table) {
  g_registry.store(table, std::memory_order_release);
  return table;
}

}  // extern "C"

namespace kx {

memory_block_t *KX_STDCALL mem_open(uint32_t key) {
  if (key == 0) return nullptr;  // 0 ends a group; it names no area
  memory_area_table_t table = g_registry.load(std::memory_order_acquire);
  if (table == nullptr) return nullptr;
  for (memory_area_t **group = table; *group != nullptr; ++group) {
    for (const memory_area_t *area = *group; area->key != 0; ++area) {
      if (area->key == key) return Velloc_memory_alloc_s(nullptr, area->data, area->size);
    }
  }
  return nullptr;
}

}  // namespace kx
