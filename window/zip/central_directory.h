// A read-only walk over an archive's central directory, for listings: names, sizes and times
// without opening the archive through libzip, whose open converts every entry's time through
// mktime (a file-system check of the time zone per entry when TZ is unset).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kx::zip {

struct DirectoryEntry {
  std::u16string fullname;
  int64_t length = 0, compressed = 0, mtime = 0;
};

class CentralDirectory {
 public:
  // Reads the directory of the open archive file; false when it is not a zip archive or its
  // directory is damaged.
  bool load(int fd);
  int64_t count() const { return count_; }
  // The entry at index (in directory order); false when its record is damaged.
  bool entry(int64_t index, DirectoryEntry &out);

 private:
  int64_t local_time(uint16_t dos_date, uint16_t dos_time);

  std::vector<unsigned char> data_;
  int64_t count_ = 0;
  size_t next_offset_ = 0;  // records are walked in order
  int64_t next_index_ = 0;
  std::unordered_map<uint32_t, int64_t> hour_start_;  // (date, hour) -> seconds
};

}  // namespace kx::zip
