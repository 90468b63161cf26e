/*
 * Builds events from a flag under a mutex and a condition variable, and lets a thread report its
 * end through such an event, so a timed wait for a thread never needs a timed join.
 */
#include "sync.h"

namespace kx::platform {

void Event::set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  if (manual_)
    cv_.notify_all();
  else
    cv_.notify_one();
}

void Event::reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Event::wait(uint32_t ms) {
  std::unique_lock lock(mutex_);
  if (ms == kInfinite) {
    cv_.wait(lock, [this] { return set_; });
  } else if (!cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set_; })) {
    return false;
  }
  if (!manual_) set_ = false;
  return true;
}

// done_ is declared before thread_, so it exists before the body can start.
ThreadHandle::ThreadHandle(std::function<void()> body)
    : thread_([this, body = std::move(body)] {
        body();
        done_.set();
      }) {}

ThreadHandle::~ThreadHandle() {
  if (thread_.joinable()) thread_.join();
}

bool ThreadHandle::wait(uint32_t ms) { return done_.wait(ms); }

bool ThreadHandle::finished() { return done_.wait(0); }

void sleep_ms(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace kx::platform
