// The direct calls of an engine, shared by their registration (direct_calls.cpp) and the
// runner that makes them (bytecode_runner.cpp).
#pragma once

#include <angelscript.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/direct_calls.h"

namespace kx::host::direct {

// The engine's user data slot of the table.
inline constexpr AngelScript::asPWORD kTableSlot = 0x4b584443;

struct Entry {
  std::atomic<DirectCall> call{nullptr};  // set last: an entry is whole once it is seen
  const void *aux = nullptr;
  bool method = false;          // the object's address comes first on the stack
  bool on_stack = false;        // then the address of the result
  bool examined = false;        // the resolvers were asked about it
  AngelScript::asUINT pop = 0;  // words the call takes off the stack
  AngelScript::asITypeInfo *result = nullptr;
};

// Entries by function id, in chunks that never move: entries are added while scripts of the
// engine may run on other threads (a function is resolved when a script calling it is built).
struct Table {
  static constexpr unsigned kChunkBits = 12, kChunkSize = 1u << kChunkBits, kChunks = 1u << 12;
  std::atomic<Entry *> chunks[kChunks] = {};
  std::atomic<unsigned> armed{0};
  std::mutex adding;  // held while entries are added or examined
  std::vector<DirectResolver> resolvers;

  Table() = default;
  Table(const Table &) = delete;
  Table &operator=(const Table &) = delete;
  ~Table() {
    for (auto &c : chunks) delete[] c.load();
  }
  const Entry *find(int id) const {
    const auto u = static_cast<unsigned>(id);
    if (id < 0 || (u >> kChunkBits) >= kChunks) return nullptr;
    const Entry *c = chunks[u >> kChunkBits].load(std::memory_order_acquire);
    if (!c) return nullptr;
    const Entry &e = c[u & (kChunkSize - 1)];
    return e.call.load(std::memory_order_acquire) ? &e : nullptr;
  }
  // The entry to fill for id, null when ids run past the table; with `adding` held.
  Entry *slot(int id) {
    const auto u = static_cast<unsigned>(id);
    if (id < 0 || (u >> kChunkBits) >= kChunks) return nullptr;
    Entry *c = chunks[u >> kChunkBits].load(std::memory_order_acquire);
    if (!c) {
      c = new Entry[kChunkSize];
      chunks[u >> kChunkBits].store(c, std::memory_order_release);
    }
    return &c[u & (kChunkSize - 1)];
  }
};

inline Table *table_of(AngelScript::asIScriptEngine *e) {
  return static_cast<Table *>(e->GetUserData(kTableSlot));
}
inline void drop_table(AngelScript::asIScriptEngine *e) { delete table_of(e); }

}  // namespace kx::host::direct
