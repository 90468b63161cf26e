// Little-endian fields and positioned reads, as the archive's records are laid out on disk.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace kx::zip {

inline uint16_t le16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t le32(const unsigned char *p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t le64(const unsigned char *p) {
  return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

// Reads exactly n bytes at offset; false on an error or a file that ends first.
inline bool read_at(int fd, void *buf, size_t n, uint64_t offset) {
  auto *b = static_cast<unsigned char *>(buf);
  while (n > 0) {
    const ssize_t got = pread(fd, b, n, static_cast<off_t>(offset));
    if (got <= 0) return false;
    b += got;
    n -= static_cast<size_t>(got);
    offset += static_cast<uint64_t>(got);
  }
  return true;
}

}  // namespace kx::zip
