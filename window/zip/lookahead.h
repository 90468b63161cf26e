// Results a worker has made ready before they are asked for: listed entries or blocks of text
// lines.
// The worker fills the ring while the caller is busy; a listing or line request that finds a
// result there takes it without waking the worker, so a round trip is paid only once per
// ring's worth of results; a worker that stopped at a full ring is nudged awake when the
// caller has drained half of it. Single producer (the worker), single consumer (the caller, or the
// worker itself while the caller waits for a reply).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace kx::zip {

struct Prepared {
  wchar16_t *fullname = nullptr;  // a listed entry's path
  wchar16_t *name = nullptr;
  int64_t length = 0, compressed = 0, mtime = 0;
  int64_t index = -1;  // the entry's index in the archive
  // A block of text lines: their characters one after the other, and where each ends. The
  // caller makes the copies it hands out.
  std::u16string text;
  std::vector<uint32_t> ends;
};

class Lookahead {
 public:
  static constexpr uint64_t kSlots = 1024;

  uint64_t size() const {
    return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
  }
  bool full() const {
    return head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire) >= limit_;
  }
  // How many results to make ready at most (kSlots at most): fewer where each is large.
  void set_limit(uint64_t n) { limit_ = n < kSlots ? n : kSlots; }
  uint64_t limit() const { return limit_; }
  bool push(const Prepared &item) {
    const uint64_t h = head_.load(std::memory_order_relaxed);
    if (h - tail_.load(std::memory_order_acquire) >= limit_) return false;
    slots_[h % kSlots] = item;
    head_.store(h + 1, std::memory_order_release);
    return true;
  }
  // Fills the next free slot where it lies; the slot is published only if fill returns true.
  template <class Fill>
  bool push_in_place(Fill &&fill) {
    const uint64_t h = head_.load(std::memory_order_relaxed);
    if (h - tail_.load(std::memory_order_acquire) >= limit_) return false;
    if (!fill(slots_[h % kSlots])) return false;
    head_.store(h + 1, std::memory_order_release);
    return true;
  }
  // Hands the oldest slot to take, and gives it back to the producer only afterwards.
  template <class Take>
  bool pop_in_place(Take &&take) {
    const uint64_t t = tail_.load(std::memory_order_relaxed);
    if (head_.load(std::memory_order_acquire) == t) return false;
    take(slots_[t % kSlots]);
    tail_.store(t + 1, std::memory_order_release);
    return true;
  }
  bool pop(Prepared &item) {
    const uint64_t t = tail_.load(std::memory_order_relaxed);
    if (head_.load(std::memory_order_acquire) == t) return false;
    item = slots_[t % kSlots];
    tail_.store(t + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<Prepared, kSlots> slots_{};
  uint64_t limit_ = kSlots;
  alignas(64) std::atomic<uint64_t> head_{0};
  alignas(64) std::atomic<uint64_t> tail_{0};
};

}  // namespace kx::zip
