// What the script writes to standard output and standard error, caught while the debug adapter
// owns the real standard output, and handed on line by line (as output events).
#pragma once

#include <functional>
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
  OutputCapture(const OutputCapture &) = delete;
  OutputCapture &operator=(const OutputCapture &) = delete;

 private:
  void pump(int fd, const std::string &category);

  Sink sink_;
  int saved_[2] = {-1, -1};
  std::thread readers_[2];
};

}  // namespace kx::dap
