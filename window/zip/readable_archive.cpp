#include "readable_archive.h"

#include <cerrno>

#include "archive_file.h"
#include "directory_cache.h"

namespace kx::zip {

bool ReadableArchive::open(const wchar16_t *zip_filename, int &error) {
  const auto path = native_path(zip_filename);
  if (!path) {
    error = EINVAL;
    return false;
  }
  errno = 0;
  if (!lock_.acquire(*path, ArchiveLock::Mode::kShared)) {
    error = errno != 0 ? errno : EIO;
    return false;
  }
  dir_ = directory_for(lock_.fd());
  if (!dir_) {
    error = EINVAL;
    return false;
  }
  return true;
}

bool ReadableArchive::open_entry(int64_t index, EntryStream &stream) const {
  return stream.open(lock_.fd(), *dir_, dir_->entries()[static_cast<size_t>(index)]);
}

bool ReadableArchive::open_entry(std::u16string_view name, EntryStream &stream, int &error) const {
  const int64_t index = dir_->find(name);
  if (index < 0) {
    error = ENOENT;
    return false;
  }
  if (open_entry(index, stream)) return true;
  error = stream.error();
  return false;
}

}  // namespace kx::zip
