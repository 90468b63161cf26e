#include "directory_cache.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>

namespace kx::zip {
namespace {

struct Identity {
  dev_t dev;
  ino_t ino;
  off_t size;
  int64_t mtime_ns, ctime_ns;
  bool operator==(const Identity &) const = default;
};

int64_t nanoseconds(const struct timespec &t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A file written within this long before its directory was read may change again without its
// times moving on (coarse file-system clocks, two-second times on some file systems).
std::atomic<int64_t> settle_ns{3'000'000'000};
std::atomic<uint64_t> reads{0};
// Kept at most: a few archives, and no more memory than this.
constexpr size_t kMaxArchives = 8;
constexpr size_t kMaxBytes = 256u << 20;

class DirectoryCache {
 public:
  std::shared_ptr<const CentralDirectory> get(const Identity &id) {
    std::lock_guard lock(mutex_);
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->id == id) {
        items_.splice(items_.begin(), items_, it);  // most recently used first
        return it->dir;
      }
    }
    return nullptr;
  }

  void put(const Identity &id, std::shared_ptr<const CentralDirectory> dir) {
    if (dir->footprint() > kMaxBytes / 2) return;
    std::lock_guard lock(mutex_);
    // An older state of the same file is of no more use.
    for (auto it = items_.begin(); it != items_.end();) {
      if (it->id.dev == id.dev && it->id.ino == id.ino) {
        bytes_ -= it->dir->footprint();
        it = items_.erase(it);
      } else {
        ++it;
      }
    }
    bytes_ += dir->footprint();
    items_.push_front({id, std::move(dir)});
    while (items_.size() > kMaxArchives || bytes_ > kMaxBytes) {
      bytes_ -= items_.back().dir->footprint();
      items_.pop_back();
    }
  }

  void clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
    bytes_ = 0;
  }

 private:
  struct Item {
    Identity id;
    std::shared_ptr<const CentralDirectory> dir;
  };
  std::mutex mutex_;
  std::list<Item> items_;
  size_t bytes_ = 0;
};

DirectoryCache &cache() {
  static DirectoryCache *c = new DirectoryCache;  // never destroyed: workers may outlive statics
  return *c;
}

}  // namespace

std::shared_ptr<const CentralDirectory> directory_for(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const Identity id{st.st_dev, st.st_ino, st.st_size, nanoseconds(st.st_mtim),
                    nanoseconds(st.st_ctim)};
  if (auto dir = cache().get(id)) return dir;
  struct timespec before;
  clock_gettime(CLOCK_REALTIME, &before);
  auto dir = CentralDirectory::read(fd, static_cast<uint64_t>(st.st_size));
  reads.fetch_add(1, std::memory_order_relaxed);
  // Kept only when a later change must move the file's times past the ones seen now.
  if (dir && std::max(id.mtime_ns, id.ctime_ns) < nanoseconds(before) - settle_ns.load())
    cache().put(id, dir);
  return dir;
}

void clear_directory_cache() { cache().clear(); }

void set_directory_cache_settle_time(std::chrono::nanoseconds t) { settle_ns = t.count(); }

uint64_t directory_reads() { return reads.load(std::memory_order_relaxed); }

}  // namespace kx::zip
