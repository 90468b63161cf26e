// The one reading of an archive's central directory: what it holds decides the listing and
// every reader alike. Finds the zip64 end records and allows for data in front of the archive
// (self-extracting stubs, headers of container formats) when the directory's offsets agree.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kx::zip {

struct DirectoryEntry {
  std::u16string fullname;    // decoded; a NUL byte in the stored name ends it
  uint64_t length = 0;        // uncompressed size
  uint64_t compressed = 0;    // compressed size
  uint64_t local_offset = 0;  // of the local header in the file, the prefix allowed for
  uint32_t crc = 0;
  uint16_t method = 0, flags = 0, dos_time = 0, dos_date = 0;
};

class CentralDirectory {
 public:
  // Reads the directory of the archive file of the given size; null when it is not a zip
  // archive, its directory is damaged, or where the archive starts is ambiguous.
  static std::shared_ptr<const CentralDirectory> read(int fd, uint64_t file_size);

  const std::vector<DirectoryEntry> &entries() const { return entries_; }
  int64_t count() const { return static_cast<int64_t>(entries_.size()); }
  // Bytes in front of the archive.
  uint64_t prefix() const { return prefix_; }
  // Where the entries' data must end: the start of the directory.
  uint64_t data_end() const { return data_end_; }
  // The index of the first entry of that name, or -1.
  int64_t find(std::u16string_view name) const;
  // Memory the directory holds, roughly.
  size_t footprint() const { return footprint_; }

 private:
  std::vector<DirectoryEntry> entries_;
  uint64_t prefix_ = 0, data_end_ = 0;
  size_t footprint_ = 0;
  mutable std::once_flag names_built_;
  mutable std::unordered_map<std::u16string_view, int64_t> by_name_;
};

// Turns stored local times into seconds since 1970 UTC through mktime, which decides daylight
// saving time; computed once per hour, since mktime checks the time zone file on every call.
class DosTimeConverter {
 public:
  int64_t operator()(uint16_t dos_date, uint16_t dos_time);

 private:
  std::unordered_map<uint32_t, int64_t> hour_start_;  // (date, hour) -> seconds
};

}  // namespace kx::zip
