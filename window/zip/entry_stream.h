// The bytes of one entry, read from the archive file by the directory's record: stored or
// decompressed (deflate, bzip2), never more than the entry's recorded size, and checked
// against its size and CRC-32 when it ends. Failures carry an errno value: EIO for a damaged
// entry, ENOTSUP for a method or an encryption this library does not read, ENOMEM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "central_directory.h"

namespace kx::zip {

class EntryStream {
 public:
  EntryStream();
  EntryStream(const EntryStream &) = delete;
  EntryStream &operator=(const EntryStream &) = delete;
  ~EntryStream();

  // Opens the entry of the directory read from the archive file fd; false with error() set.
  bool open(int fd, const CentralDirectory &dir, const DirectoryEntry &entry);

  // Reads up to n bytes; the count, 0 at the end, -1 on failure (error() tells why). The read
  // that reaches the end of the entry fails when the entry's data does not check out. After a
  // failure every read fails again.
  int64_t read(char *buf, size_t n);

  // True once the end has been reached and checked.
  bool done() const { return finished_ && error_ == 0; }

  // 0, or the errno value of the failure.
  int error() const { return error_; }

  // Decompression of one method; fills out from the compressed bytes in.
  class Decoder;

 private:
  int64_t fail(int err);  // records err (the first one counts); -1
  bool refuse(int err);   // the same, for open; false
  bool refill();
  bool finish();  // checks the end of the entry: data ends here, size and CRC-32 agree

  int fd_ = -1;
  std::unique_ptr<Decoder> decoder_;   // null for a stored entry
  uint64_t in_pos_ = 0, in_left_ = 0;  // compressed bytes not yet fetched
  uint64_t out_left_ = 0;              // bytes the entry still has to give
  uint32_t crc_ = 0, expected_crc_ = 0;
  bool decoded_end_ = false;  // the decoder has seen the end of the compressed data
  bool finished_ = false;     // the end has been checked
  int error_ = 0;
  std::vector<unsigned char> in_;
  size_t in_at_ = 0, in_end_ = 0;  // unread compressed bytes in in_
};

}  // namespace kx::zip
