// An auto-reset event for the caller/worker handoff of a zip handle.
// Each event has a single waiter (the worker waits on the request event, the caller on the
// reply event), so it can be a single atomic word. A waiter spins briefly before it sleeps:
// most replies arrive within microseconds, and a sleep/wake pair through the kernel would
// dominate the cost of listing an entry or reading a line.
#pragma once

#include <sched.h>

#include <atomic>
#include <cstdint>

namespace kx::zip {

class HandoffEvent {
 public:
  void set() {
    if (state_.exchange(kSet, std::memory_order_acq_rel) == kSleeping) state_.notify_one();
  }

  void wait() {
    for (int i = 0; i < kSpins; ++i) {
      if (state_.load(std::memory_order_relaxed) == kSet && try_take()) return;
      pause();
    }
    // On a busy machine the other side may be waiting for this core: offer it before sleeping.
    for (int i = 0; i < kYields; ++i) {
      if (try_take()) return;
      sched_yield();
    }
    for (;;) {
      uint32_t s = state_.load(std::memory_order_acquire);
      if (s == kSet) {
        if (try_take()) return;
        continue;
      }
      if (s == kClear && !state_.compare_exchange_weak(s, kSleeping, std::memory_order_acq_rel))
        continue;
      state_.wait(kSleeping, std::memory_order_acquire);
    }
  }

 private:
  static constexpr uint32_t kClear = 0, kSet = 1, kSleeping = 2;
  static constexpr int kSpins = 200;
  static constexpr int kYields = 4;

  bool try_take() {
    uint32_t expected = kSet;
    return state_.compare_exchange_strong(expected, kClear, std::memory_order_acq_rel);
  }
  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

  std::atomic<uint32_t> state_{kClear};
};

}  // namespace kx::zip
