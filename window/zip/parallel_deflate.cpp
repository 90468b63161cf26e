#include "parallel_deflate.h"

#include <algorithm>
#include <new>

namespace kx::zip {
namespace {

constexpr size_t kWindow = 32 * 1024;

bool init_stream(z_stream &z, int level) {
  z = z_stream{};
  return deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

}  // namespace

ParallelDeflate::ParallelDeflate(int level, Sink sink) : level_(level), sink_(std::move(sink)) {
  const unsigned cores = std::thread::hardware_concurrency();
  // The thread that hands the blocks over keeps a core of its own; a few compressors suffice
  // for the disk to become the limit.
  max_threads_ = cores <= 2 ? 0 : std::min<size_t>(cores - 2, 4);
}

ParallelDeflate::~ParallelDeflate() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  for (auto &t : threads_) t.join();
  if (local_ready_) deflateEnd(&local_);
}

bool ParallelDeflate::add(const void *data, size_t n) {
  const auto *p = static_cast<const char *>(data);
  while (n > 0 && failed_ == 0) {
    if (block_.capacity() < kBlock) block_.reserve(kBlock);
    const size_t take = std::min(n, kBlock - block_.size());
    block_.append(p, take);
    p += take;
    n -= take;
    if (block_.size() == kBlock) submit(false);
  }
  return failed_ == 0;
}

void ParallelDeflate::submit(bool last) {
  auto job = std::unique_ptr<Job>(new (std::nothrow) Job);
  if (!job) {
    failed_ = ENOMEM;
    return;
  }
  job->dict = tail_;
  const size_t keep = std::min(block_.size(), kWindow);
  if (keep == kWindow) {
    tail_.assign(block_, block_.size() - keep, keep);
  } else {  // a short block: the window reaches into the one before
    tail_ += block_;
    if (tail_.size() > kWindow) tail_.erase(0, tail_.size() - kWindow);
  }
  job->in.swap(block_);
  block_.clear();
  if (max_threads_ == 0 || (last && threads_.empty())) {
    if (!local_ready_ && !(local_ready_ = init_stream(local_, level_))) {
      failed_ = ENOMEM;
      return;
    }
    Job &j = *job;
    j.ok = compress(j, local_);
    j.done = true;
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  } else {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // One more compressor while there is more work queued than running.
    if (threads_.size() < max_threads_ && jobs_.size() > threads_.size()) {
      try {
        threads_.emplace_back([this] { compressor(); });
      } catch (...) {  // the ones that run go on
        if (threads_.empty()) max_threads_ = 0;
      }
    }
  }
  work_.notify_one();
  drain(std::max<size_t>(2 * threads_.size(), 1));
}

bool ParallelDeflate::compress(Job &job, z_stream &z) {
  if (deflateReset(&z) != Z_OK) return false;
  if (!job.dict.empty() &&
      deflateSetDictionary(&z, reinterpret_cast<const Bytef *>(job.dict.data()),
                           static_cast<uInt>(job.dict.size())) != Z_OK)
    return false;
  try {
    job.out.resize(deflateBound(&z, job.in.size()) + 64);
  } catch (const std::bad_alloc &) {
    return false;
  }
  z.next_in = reinterpret_cast<Bytef *>(job.in.data());
  z.avail_in = static_cast<uInt>(job.in.size());
  size_t used = 0;
  for (;;) {
    z.next_out = job.out.data() + used;
    z.avail_out = static_cast<uInt>(job.out.size() - used);
    if (deflate(&z, Z_SYNC_FLUSH) == Z_STREAM_ERROR) return false;
    used = job.out.size() - z.avail_out;
    if (z.avail_in == 0 && z.avail_out > 0) break;
    try {
      job.out.resize(job.out.size() * 2);
    } catch (const std::bad_alloc &) {
      return false;
    }
  }
  job.out.resize(used);
  std::string().swap(job.in);
  std::string().swap(job.dict);
  return true;
}

void ParallelDeflate::compressor() {
  z_stream z;
  const bool ready = init_stream(z, level_);
  std::unique_lock lock(mutex_);
  for (;;) {
    Job *job = nullptr;
    work_.wait(lock, [&] {
      if (stop_) return true;
      for (auto &j : jobs_)
        if (!j->started) {
          job = j.get();
          return true;
        }
      return false;
    });
    if (!job) break;
    job->started = true;
    lock.unlock();
    const bool ok = ready && compress(*job, z);
    lock.lock();
    job->ok = ok;
    job->done = true;
    finished_.notify_all();
  }
  if (ready) deflateEnd(&z);
}

bool ParallelDeflate::drain(size_t wait_for) {
  for (;;) {
    std::unique_ptr<Job> front;
    {
      std::unique_lock lock(mutex_);
      if (jobs_.empty()) return failed_ == 0;
      if (!jobs_.front()->done) {
        if (jobs_.size() <= wait_for) return failed_ == 0;
        finished_.wait(lock, [&] { return jobs_.front()->done; });
      }
      front = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (failed_ != 0) continue;
    if (!front->ok)
      failed_ = ENOMEM;
    else if (!sink_(front->out.data(), front->out.size()))
      failed_ = -1;
  }
}

bool ParallelDeflate::finish() {
  if (failed_ == 0 && !block_.empty()) submit(true);
  drain(0);
  if (failed_ != 0) return false;
  // A final empty block: BFINAL set, fixed codes, end of block.
  static const unsigned char kEnd[2] = {0x03, 0x00};
  if (!sink_(kEnd, sizeof kEnd)) failed_ = -1;
  return failed_ == 0;
}

}  // namespace kx::zip
