// An archive held for reading: a shared lock on its file and its directory, which decides
// what the listing shows and what the readers open.
#pragma once

#include <memory>
#include <string_view>

#include "archive_lock.h"
#include "central_directory.h"
#include "entry_stream.h"
#include "kx_platform.h"

namespace kx::zip {

class ReadableArchive {
 public:
  // False with error set to an errno value: the archive is missing, in use by a writer or
  // not a readable zip archive (EINVAL).
  bool open(const wchar16_t *zip_filename, int &error);

  const CentralDirectory &dir() const { return *dir_; }

  // Opens the entry at index on stream; false with stream.error() set.
  bool open_entry(int64_t index, EntryStream &stream) const;
  // Opens the entry of that name; false with error set (ENOENT when there is none).
  bool open_entry(std::u16string_view name, EntryStream &stream, int &error) const;

 private:
  ArchiveLock lock_;
  std::shared_ptr<const CentralDirectory> dir_;
};

}  // namespace kx::zip
