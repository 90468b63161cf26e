#include "abi/host_heap.h"

#include <atomic>
#include <cstdlib>

#include "velloc_host.h"

namespace kx::host {
namespace {

std::atomic<int64_t> g_until_failure{-1};  // allocations left before failing; -1 = never
std::atomic<int64_t> g_live{0};

bool allocation_allowed() {
  int64_t left = g_until_failure.load(std::memory_order_relaxed);
  while (left >= 0) {
    if (left == 0) return false;
    if (g_until_failure.compare_exchange_weak(left, left - 1)) return true;
  }
  return true;
}

}  // namespace

void heap_fail_after(int64_t n) { g_until_failure = n < 0 ? -1 : (n > 0 ? n - 1 : 0); }

int64_t heap_live() { return g_live.load(); }

}  // namespace kx::host

using kx::host::allocation_allowed;
using kx::host::g_live;

extern "C" {

void *KX_STDCALL Velloc_malloc(size_t size) {
  if (!allocation_allowed()) return nullptr;
  void *p = std::malloc(size ? size : 1);
  if (p) ++g_live;
  return p;
}

void *KX_STDCALL Velloc_realloc(void *p, size_t size) {
  if (!p) return Velloc_malloc(size);
  if (!allocation_allowed()) return nullptr;
  return std::realloc(p, size ? size : 1);
}

void KX_STDCALL Velloc_free(void *p) {
  if (!p) return;
  --g_live;
  std::free(p);
}

void *KX_STDCALL Velloc_aligned_alloc(size_t size, size_t alignment) {
  if (!allocation_allowed()) return nullptr;
  if (alignment < sizeof(void *) || (alignment & (alignment - 1)) != 0) return nullptr;
  void *p = nullptr;
  // posix_memalign, unlike aligned_alloc, takes any size; its blocks are released with free.
  if (posix_memalign(&p, alignment, size ? size : 1) != 0) return nullptr;
  ++g_live;
  return p;
}

}  // extern "C"
