#include "archive_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace kx::zip {
namespace {

struct Use {
  int readers = 0;
  bool writer = false;
};

std::mutex &table_mutex() {
  static auto *m = new std::mutex;
  return *m;
}
std::map<std::string, Use> &table() {
  static auto *t = new std::map<std::string, Use>;
  return *t;
}

// One name per file: symbolic links and relative paths resolved, also for a file that is
// still to be created.
std::string canonical(const std::string &path) {
  char buf[PATH_MAX];
  if (realpath(path.c_str(), buf)) return buf;
  const size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (!realpath(dir.c_str(), buf)) return path;
  std::string out = buf;
  if (out.back() != '/') out += '/';
  return out + base;
}

}  // namespace

bool ArchiveLock::acquire(const std::string &path, Mode mode) {
  release();
  std::string key = canonical(path);
  {
    std::lock_guard lock(table_mutex());
    Use &u = table()[key];
    const bool ok = mode == Mode::kShared ? !u.writer : (!u.writer && u.readers == 0);
    if (!ok) {
      if (!u.writer && u.readers == 0) table().erase(key);
      errno = EBUSY;
      return false;
    }
    if (mode == Mode::kShared)
      ++u.readers;
    else
      u.writer = true;
  }
  key_ = std::move(key);
  mode_ = mode;
  held_ = true;

  // Non-blocking so that a FIFO in the archive's place cannot hang the open.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
    if (mode == Mode::kExclusive && errno == ENOENT) return true;
    const int err = errno;
    release();
    errno = err;
    return false;
  }
  struct stat st;
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    release();
    errno = EINVAL;  // not an archive
    return false;
  }
  if (flock(fd_, (mode == Mode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    const int err = errno == EWOULDBLOCK ? EBUSY : errno;
    release();
    errno = err;
    return false;
  }
  return true;
}

void ArchiveLock::release() {
  if (fd_ >= 0) {
    ::close(fd_);  // drops the flock
    fd_ = -1;
  }
  if (!held_) return;
  held_ = false;
  std::lock_guard lock(table_mutex());
  auto it = table().find(key_);
  if (it == table().end()) return;
  if (mode_ == Mode::kShared)
    --it->second.readers;
  else
    it->second.writer = false;
  if (!it->second.writer && it->second.readers == 0) table().erase(it);
}

}  // namespace kx::zip
