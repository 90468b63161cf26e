// A new entry's data, compressed as it arrives into an unnamed file beside the archive, and
// handed to libzip at close as data that is already compressed, so that the close copies it
// instead of compressing it then. The CRC is taken by whoever has the bytes at hand.
#pragma once

#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "parallel_deflate.h"

namespace kx::zip {

class EntrySpool {
 public:
  EntrySpool() = default;
  EntrySpool(const EntrySpool &) = delete;
  EntrySpool &operator=(const EntrySpool &) = delete;
  ~EntrySpool();

  // Level index: 0 optimal, 1 fastest, 2 stored. False (errno set) when no spool file can be
  // made in dir.
  bool open(const std::string &dir, int32_t level_index);

  // Appends bytes whose CRC-32 the caller has taken (crc32(0, data, n)).
  bool append(const void *data, size_t n, uint32_t crc);
  bool append(const void *data, size_t n);

  // The errno value of the first failure, 0 while all went well.
  int error() const { return error_; }

  // Ends the compressed stream and returns a libzip source over the spool for za (it then owns
  // the spool); null (error() set) on failure. The entry must be given compression_method().
  zip_source_t *finish(zip_t *za);
  zip_int32_t compression_method() const { return level_ == 2 ? ZIP_CM_STORE : ZIP_CM_DEFLATE; }
  zip_uint32_t compression_level() const { return level_ == 1 ? 1 : 6; }

 private:
  bool put(const void *data, size_t n);
  void fail(int err) {
    if (error_ == 0) error_ = err != 0 ? err : EIO;
  }

  FILE *file_ = nullptr;
  int32_t level_ = 0;
  std::unique_ptr<ParallelDeflate> deflate_;
  uint64_t size_ = 0;        // uncompressed bytes
  uint64_t compressed_ = 0;  // bytes in the spool
  uint32_t crc_ = 0;
  int error_ = 0;
};

}  // namespace kx::zip
