// Reading an entry's stream ahead on a thread of its own, so that decompressing the entry and
// turning its bytes into lines run at the same time. An entry that fits in the first chunk is
// read on the calling thread and starts none. The thread sleeps while enough chunks wait.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kx::zip {

class ReadAhead {
 public:
  // Fills buf with up to n bytes; returns the count, 0 at the end, -1 on failure.
  using Read = std::function<int64_t(char *buf, size_t n)>;
  static constexpr size_t kChunk = 256 * 1024;
  static constexpr size_t kAhead = 4;

  explicit ReadAhead(Read read) : read_(std::move(read)) {}
  ReadAhead(const ReadAhead &) = delete;
  ReadAhead &operator=(const ReadAhead &) = delete;
  // Stops and joins the thread; the stream is not touched afterwards.
  ~ReadAhead() { stop(); }

  // As Read. After a 0 or -1 the thread has ended and the stream may be asked for its state.
  int64_t read(char *buf, size_t n);
  void stop();
  // The stream has ended (and no thread reads it any more).
  bool finished() const { return finished_; }

 private:
  void run();
  bool next_chunk();  // false at the end (end_ then holds the final result)

  Read read_;
  std::string current_;
  size_t at_ = 0;
  bool started_ = false, finished_ = false;
  int64_t end_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> ready_;
  std::vector<std::string> spare_;
  bool ended_ = false, stopping_ = false;
  int64_t end_result_ = 0;
  std::thread thread_;
};

}  // namespace kx::zip
