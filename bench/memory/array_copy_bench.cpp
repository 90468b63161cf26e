// The array copies on 1,000,000 elements of 1, 4 and 8 bytes, through the host's table 1 over
// real script arrays, next to memcpy of the same bytes.
#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "array_copy.h"
#include "velloc_host.h"

using namespace AngelScript;

namespace {

// Elements, not bytes: at width 4 a pass copies 4,000,000 bytes.
constexpr uint32_t kCount = 1000000;

// Any width other than 1 or 4 gives uint64, so callers must pass 1, 4 or 8 for kCount * width to
// be the true size of the array.
const char *element_decl(int64_t width) {
  switch (width) {
    case 1:
      return "array<uint8>";
    case 4:
      return "array<uint32>";
    default:
      return "array<uint64>";
  }
}

// One engine for the whole run; arrays are made from its registered array type.
asIScriptEngine *engine() {
  // The lambda runs on the first call only; later calls return the same engine, so the type lookup
  // always meets a registered array type.
  static asIScriptEngine *e = [] {
    asIScriptEngine *created = asCreateScriptEngine();
    RegisterScriptArray(created, true);
    return created;
  }();
  return e;
}

// Holds the one reference that Create returns and gives it back in the destructor. It must not be
// copied, as a copy would release the same reference twice.
struct ScriptArray {
  explicit ScriptArray(int64_t width)
      : array(CScriptArray::Create(engine()->GetTypeInfoByDecl(element_decl(width)), kCount)) {}
  ~ScriptArray() { array->Release(); }
  velloc_array *handle() const { return reinterpret_cast<velloc_array *>(array); }
  CScriptArray *array;
};

const VellocTable1_t &host() { return *static_cast<const VellocTable1_t *>(Velloc_ExportAPI(1)); }

// Call it after the timing loop, when iterations() has its final count.
void set_bytes(benchmark::State &state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_array2ptr(benchmark::State &state) {
  const std::size_t width = static_cast<std::size_t>(state.range(0));
  ScriptArray array(state.range(0));
  // Writes through the address of element 0, which relies on primitive elements lying in one
  // contiguous block.
  std::memset(array.array->At(0), 0x5a, kCount * width);
  for (auto _ : state) {
    void *area = kx::memory::copy_from_array(host(), array.handle(), width);
    benchmark::DoNotOptimize(area);
    // The returned area belongs to the caller, so each pass frees it, and the time covers
    // allocation, copy and free, as in BM_alloc_memcpy.
    Velloc_free(area);
  }
  set_bytes(state, kCount * width);
}

void BM_ptr2array(benchmark::State &state) {
  const std::size_t width = static_cast<std::size_t>(state.range(0));
  ScriptArray array(state.range(0));
  std::vector<unsigned char> source(kCount * width, 0xa5);
  for (auto _ : state) {
    kx::memory::copy_to_array(host(), array.handle(), source.data(), width);
    // The copy's result is not read, so this makes the compiler treat the written memory as
    // observed.
    benchmark::ClobberMemory();
  }
  set_bytes(state, kCount * width);
}

void BM_memcpy(benchmark::State &state) {
  const std::size_t bytes = kCount * static_cast<std::size_t>(state.range(0));
  // Both buffers are filled before the loop, so unlike BM_alloc_memcpy this times the copy alone,
  // without allocation.
  std::vector<unsigned char> from(bytes, 0x5a), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  set_bytes(state, bytes);
}

// memcpy into a freshly allocated area, as _array2ptr must do.
void BM_alloc_memcpy(benchmark::State &state) {
  const std::size_t bytes = kCount * static_cast<std::size_t>(state.range(0));
  std::vector<unsigned char> from(bytes, 0x5a);
  for (auto _ : state) {
    void *to = nullptr;
    if (posix_memalign(&to, 16, bytes) != 0) state.SkipWithError("out of memory");
    std::memcpy(to, from.data(), bytes);
    benchmark::DoNotOptimize(to);
    std::free(to);
  }
  set_bytes(state, bytes);
}

// The argument is the element width in bytes, the same three for each benchmark so that the
// results line up.
BENCHMARK(BM_array2ptr)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_alloc_memcpy)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ptr2array)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_memcpy)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
