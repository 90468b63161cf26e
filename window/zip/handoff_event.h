// An auto-reset event for the caller/worker handoff of a zip handle.
// Each event has a single waiter (the worker waits on the request event, the caller on the
// reply event), so it can be a single atomic word. A waiter sleeps at once instead of spinning:
// the handoffs that happen often (lines, listed entries) go through blocks and the read-ahead
// ring, so the few that are left are not worth a core's time.
#pragma once

#include <atomic>
#include <cstdint>

namespace kx::zip {

class HandoffEvent {
 public:
  void set() {
    if (state_.exchange(kSet, std::memory_order_acq_rel) == kSleeping) state_.notify_one();
  }

  void wait() {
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

  bool try_take() {
    uint32_t expected = kSet;
    return state_.compare_exchange_strong(expected, kClear, std::memory_order_acq_rel);
  }

  std::atomic<uint32_t> state_{kClear};
};

}  // namespace kx::zip
