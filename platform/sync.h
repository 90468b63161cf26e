// Win32-style synchronisation objects on the C++ standard library.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kx::platform {

// Wait time in milliseconds; this value waits forever.
constexpr uint32_t kInfinite = 0xFFFFFFFFu;

// An event that is either auto-reset (one waiter released, then cleared) or manual-reset.
class Event {
 public:
  explicit Event(bool manual_reset, bool initially_set = false)
      : manual_(manual_reset), set_(initially_set) {}
  Event(const Event &) = delete;
  Event &operator=(const Event &) = delete;

  void set();
  void reset();
  // True when signalled within the time; an auto-reset event is cleared by a successful wait.
  bool wait(uint32_t ms = kInfinite);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  const bool manual_;
  bool set_;
};

// A critical section may be entered again by the thread that holds it.
using CriticalSection = std::recursive_mutex;

// A thread whose end can be waited for with a timeout; the owner closes (destroys) it,
// which joins the thread.
class ThreadHandle {
 public:
  explicit ThreadHandle(std::function<void()> body);
  ThreadHandle(const ThreadHandle &) = delete;
  ThreadHandle &operator=(const ThreadHandle &) = delete;
  ~ThreadHandle();

  bool wait(uint32_t ms = kInfinite);
  bool finished();

 private:
  Event done_{true};
  std::thread thread_;
};

void sleep_ms(uint32_t ms);

}  // namespace kx::platform
