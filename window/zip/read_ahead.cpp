#include "read_ahead.h"

#include <algorithm>
#include <cstring>

namespace kx::zip {

void ReadAhead::stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || ready_.size() < kAhead; });
    if (stopping_) return;
    std::string chunk;
    if (!spare_.empty()) {
      chunk.swap(spare_.back());
      spare_.pop_back();
    }
    lock.unlock();
    int64_t got = -1;
    try {
      chunk.resize(kChunk);
      got = read_(chunk.data(), chunk.size());
    } catch (...) {
    }
    lock.lock();
    if (got <= 0) {
      ended_ = true;
      end_result_ = got;
      changed_.notify_all();
      return;
    }
    chunk.resize(static_cast<size_t>(got));
    ready_.push_back(std::move(chunk));
    changed_.notify_all();
  }
}

bool ReadAhead::next_chunk() {
  if (finished_) return false;
  if (!started_) {
    // The first chunk on this thread; a thread only for an entry that fills it.
    current_.resize(kChunk);
    const int64_t got = read_(current_.data(), current_.size());
    at_ = 0;
    if (got <= 0) {
      current_.clear();
      finished_ = true;
      end_ = got;
      return false;
    }
    current_.resize(static_cast<size_t>(got));
    if (current_.size() == kChunk) {
      try {
        thread_ = std::thread([this] { run(); });
        started_ = true;
      } catch (...) {  // no thread: go on reading here
      }
    }
    return true;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !ready_.empty() || ended_; });
  if (ready_.empty()) {
    finished_ = true;
    end_ = end_result_;
    lock.unlock();
    thread_.join();
    return false;
  }
  if (spare_.size() < kAhead) spare_.push_back(std::move(current_));
  current_ = std::move(ready_.front());
  ready_.pop_front();
  at_ = 0;
  lock.unlock();
  changed_.notify_all();
  return true;
}

int64_t ReadAhead::read(char *buf, size_t n) {
  if (at_ >= current_.size() && !next_chunk()) return end_;
  const size_t take = std::min(n, current_.size() - at_);
  std::memcpy(buf, current_.data() + at_, take);
  at_ += take;
  return static_cast<int64_t>(take);
}

}  // namespace kx::zip
