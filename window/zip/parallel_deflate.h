// One raw deflate stream compressed on several threads. The input is cut into blocks; each is
// compressed on its own with the 32 KiB before it as its dictionary and ends on a byte boundary
// (a sync flush), so that the blocks' outputs, written in order, make one stream, which a final
// empty block ends. An entry of one block is compressed on the calling thread and starts none.
#pragma once

#include <zlib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kx::zip {

class ParallelDeflate {
 public:
  // Receives the compressed bytes in order; false stops the stream.
  using Sink = std::function<bool(const unsigned char *data, size_t n)>;
  static constexpr size_t kBlock = 256 * 1024;

  ParallelDeflate(int level, Sink sink);
  ParallelDeflate(const ParallelDeflate &) = delete;
  ParallelDeflate &operator=(const ParallelDeflate &) = delete;
  ~ParallelDeflate();

  // False once the sink or zlib has failed (failed() then tells which).
  bool add(const void *data, size_t n);
  // Compresses what is left, hands everything to the sink and ends the stream.
  bool finish();
  // ENOMEM for zlib or memory, -1 for the sink, 0 while all is well.
  int failed() const { return failed_; }

 private:
  struct Job {
    std::string in, dict;
    std::vector<unsigned char> out;
    bool started = false, done = false, ok = false;
  };

  // Queues the filled block; the last one of a stream that started no compressor is done here.
  void submit(bool last);
  bool compress(Job &job, z_stream &z);
  // Hands finished jobs at the front to the sink; with wait_for, waits until at most that many
  // remain.
  bool drain(size_t wait_for);
  void compressor();

  const int level_;
  Sink sink_;
  std::string block_, tail_;
  int failed_ = 0;
  size_t max_threads_ = 0;

  std::mutex mutex_;
  std::condition_variable work_, finished_;
  std::deque<std::unique_ptr<Job>> jobs_;  // in stream order
  bool stop_ = false;
  std::vector<std::thread> threads_;
  // Compresses on the calling thread when no compressor runs.
  z_stream local_{};
  bool local_ready_ = false;
};

}  // namespace kx::zip
