// Sharing of an archive file between handles: listings and readers share it, a writer (and a
// delete) holds it alone. Within the process through a table of open archives, across
// processes with flock on the file.
#pragma once

#include <string>

namespace kx::zip {

class ArchiveLock {
 public:
  enum class Mode { kShared, kExclusive };

  ArchiveLock() = default;
  ArchiveLock(const ArchiveLock &) = delete;
  ArchiveLock &operator=(const ArchiveLock &) = delete;
  ~ArchiveLock() { release(); }

  // False when the archive is in use in a conflicting way (errno EBUSY), or (shared mode)
  // cannot be opened (errno says why).
  // An exclusive lock on a file that does not exist yet is held within the process only.
  bool acquire(const std::string &path, Mode mode);
  void release();

  // The descriptor that carries the flock; -1 when the file does not exist.
  int fd() const { return fd_; }

 private:
  std::string key_;
  Mode mode_ = Mode::kShared;
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace kx::zip
