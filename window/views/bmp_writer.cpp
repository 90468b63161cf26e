#include "bmp_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <span>

#include "wide_file_ops.h"

namespace kx::views {

namespace {

constexpr uint32_t kHeaderBytes = 14 + 40;
constexpr uint32_t kRowBytes = kSide * 3;  // a multiple of 4: no row padding
constexpr uint32_t kFileBytes = kHeaderBytes + kRowBytes * kSide;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dpi

void put16(std::string &s, uint16_t v) {
  s += char(v & 0xFF);
  s += char(v >> 8);
}
void put32(std::string &s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}

bool write_all(int fd, const char *p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      if (k == 0) errno = EIO;
      return false;
    }
    p += k;
    n -= size_t(k);
  }
  return true;
}

// A file of our own next to `path`, created exclusively.
int create_temp(const std::string &path, std::string &temp) {
  static std::atomic<unsigned> serial{0};
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".bmp-%ld-%u.tmp", long(::getpid()), serial++);
    temp = folder + name;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string bmp24_bytes(const view_picture &pic) {
  std::string s;
  s.reserve(kFileBytes);
  s += "BM";
  put32(s, kFileBytes);
  put32(s, 0);
  put32(s, kHeaderBytes);
  put32(s, 40);
  put32(s, kSide);
  put32(s, kSide);  // positive height: rows bottom to top
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);  // no compression
  put32(s, kRowBytes * kSide);
  put32(s, kPixelsPerMetre);
  put32(s, kPixelsPerMetre);
  put32(s, 0);
  put32(s, 0);
  for (int r = kSide - 1; r >= 0; --r) {
    for (const uint32_t p : std::span(pic.row(r), kSide)) {
      s += char(blue_of(p));
      s += char(green_of(p));
      s += char(red_of(p));
    }
  }
  return s;
}

int write_bmp24(const std::string &path, const view_picture &pic) {
  if (path.empty()) return ENOENT;
  if (path.back() == '/') return EISDIR;
  const std::string bytes = bmp24_bytes(pic);
  std::string temp;
  const int fd = create_temp(path, temp);
  if (fd < 0) return errno ? errno : EIO;
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return err ? err : EIO;
  }
  return 0;
}

int write_bmp24(std::u16string_view path, const view_picture &pic) {
  return write_bmp24(kx::platform::native_path(path), pic);
}

}  // namespace kx::views
