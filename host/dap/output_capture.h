// What the script writes to standard output and standard error, caught while the debug adapter
// owns the real standard output, and handed on line by line (as output events).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kx::dap {

class OutputCapture {
 public:
  using Sink = std::function<void(const std::string &category, const std::string &text)>;

  // Points descriptors 1 and 2 at pipes read by threads that call sink.
  explicit OutputCapture(Sink sink);
  // Flushes, puts 1 and 2 back, and waits until everything written has reached the sink.
  ~OutputCapture();

  // Flushes and hands on everything written so far before it returns, so that an event sent
  // next (a stop) comes after the output that was written before it.
  void drain();
  OutputCapture(const OutputCapture &) = delete;
  OutputCapture &operator=(const OutputCapture &) = delete;

 private:
  void pump(int i);
  bool forward(int i);  // false at the end of the pipe

  Sink sink_;
  int saved_[2] = {-1, -1};
  int read_[2] = {-1, -1};
  std::mutex mutex_;  // one reader at a time, so the pieces keep their order
  std::thread readers_[2];
};

}  // namespace kx::dap
