#include "central_directory.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "codepage.h"
#include "utf.h"

namespace kx::zip {
namespace {

uint16_t le16(const unsigned char *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char *p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t le64(const unsigned char *p) {
  return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32);
}

bool read_at(int fd, void *buf, size_t n, uint64_t offset) {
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

constexpr size_t kEocd = 22;
constexpr size_t kRecord = 46;

// Names without the UTF-8 flag are in the system code page; bytes that are not valid there
// are read as CP437, the format's own default.
std::u16string decode_name(const unsigned char *p, size_t n, bool utf8) {
  const std::string_view raw(reinterpret_cast<const char *>(p), n);
  bool ascii = true;
  for (unsigned char c : raw) ascii = ascii && c < 0x80;
  if (ascii) return std::u16string(raw.begin(), raw.end());
  if (utf8) return platform::utf8_to_utf16(raw);
  std::u16string out;
  if (platform::multibyte_to_wide(raw, 0, out) || platform::multibyte_to_wide(raw, 437, out))
    return out;
  return platform::utf8_to_utf16(raw);
}

}  // namespace

bool CentralDirectory::load(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kEocd)) return false;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  // The end record lies within the last 64 KiB plus its own size (the comment's limit).
  const uint64_t tail_len = std::min<uint64_t>(size, 65535 + kEocd);
  std::vector<unsigned char> tail(tail_len);
  if (!read_at(fd, tail.data(), tail_len, size - tail_len)) return false;
  int64_t at = -1;
  for (int64_t i = static_cast<int64_t>(tail_len - kEocd); i >= 0; --i) {
    if (std::memcmp(&tail[i], "PK\x05\x06", 4) == 0) {
      at = i;
      break;
    }
  }
  if (at < 0) return false;
  const unsigned char *e = &tail[at];
  const uint64_t eocd_pos = size - tail_len + static_cast<uint64_t>(at);
  uint64_t entries = le16(e + 10), cd_size = le32(e + 12), cd_offset = le32(e + 16);
  uint64_t cd_end = eocd_pos;  // where the directory must end
  if (entries == 0xFFFF || cd_size == 0xFFFFFFFF || cd_offset == 0xFFFFFFFF) {
    unsigned char loc[20], z64[56];
    if (eocd_pos < 20 || !read_at(fd, loc, 20, eocd_pos - 20) ||
        std::memcmp(loc, "PK\x06\x07", 4) != 0)
      return false;
    const uint64_t z64_pos = le64(loc + 8);
    if (size < 56 || z64_pos > size - 56 || !read_at(fd, z64, 56, z64_pos) ||
        std::memcmp(z64, "PK\x06\x06", 4) != 0)
      return false;
    cd_end = z64_pos;
    entries = le64(z64 + 32);
    cd_size = le64(z64 + 40);
    cd_offset = le64(z64 + 48);
  }
  if (cd_size > cd_end || entries > cd_size / kRecord) return false;
  // The directory must end where the end record starts. Data put in front of the archive
  // (self-extracting archives) is refused here as libzip refuses it when the entries are read.
  if (cd_offset != cd_end - cd_size) return false;
  data_.resize(cd_size);
  if (cd_size > 0 && !read_at(fd, data_.data(), cd_size, cd_offset)) return false;
  if (cd_size >= 4 && std::memcmp(data_.data(), "PK\x01\x02", 4) != 0) return false;
  count_ = static_cast<int64_t>(entries);
  return true;
}

bool CentralDirectory::entry(int64_t index, DirectoryEntry &out) {
  if (index != next_index_ || index >= count_) return false;
  const size_t at = next_offset_;
  if (at + kRecord > data_.size()) return false;
  const unsigned char *r = data_.data() + at;
  if (std::memcmp(r, "PK\x01\x02", 4) != 0) return false;
  const uint16_t flags = le16(r + 8);
  const uint16_t dos_time = le16(r + 12), dos_date = le16(r + 14);
  uint64_t compressed = le32(r + 20), length = le32(r + 24);
  const size_t name_len = le16(r + 28), extra_len = le16(r + 30), comment_len = le16(r + 32);
  if (at + kRecord + name_len + extra_len + comment_len > data_.size()) return false;
  const unsigned char *name = r + kRecord;
  const unsigned char *extra = name + name_len;

  const unsigned char *unicode_name = nullptr;
  size_t unicode_len = 0;
  for (size_t x = 0; x + 4 <= extra_len;) {
    const uint16_t id = le16(extra + x), len = le16(extra + x + 2);
    const unsigned char *field = extra + x + 4;
    if (x + 4 + len > extra_len) break;
    if (id == 0x0001) {  // 64-bit sizes, present for the fields that overflowed
      size_t f = 0;
      if (length == 0xFFFFFFFF && f + 8 <= len) length = le64(field + f), f += 8;
      if (compressed == 0xFFFFFFFF && f + 8 <= len) compressed = le64(field + f);
    } else if (id == 0x7075 && len >= 5 && field[0] == 1) {
      // A UTF-8 copy of the name, valid while its checksum matches the stored name.
      if (le32(field + 1) == crc32(0, name, static_cast<uInt>(name_len))) {
        unicode_name = field + 5;
        unicode_len = len - 5;
      }
    }
    x += 4 + len;
  }
  out.fullname = unicode_name ? decode_name(unicode_name, unicode_len, true)
                              : decode_name(name, name_len, (flags & 0x800) != 0);
  out.length = static_cast<int64_t>(length);
  out.compressed = static_cast<int64_t>(compressed);
  out.mtime = local_time(dos_date, dos_time);
  next_offset_ = at + kRecord + name_len + extra_len + comment_len;
  ++next_index_;
  return true;
}

// mktime of the stored local time (daylight saving time decided by mktime), computed once
// per hour: mktime checks the time zone file on every call.
int64_t CentralDirectory::local_time(uint16_t dos_date, uint16_t dos_time) {
  const uint32_t hour = (dos_time >> 11) & 31;
  const uint32_t key = (static_cast<uint32_t>(dos_date) << 5) | hour;
  auto it = hour_start_.find(key);
  if (it == hour_start_.end()) {
    struct tm tm {};
    tm.tm_year = ((dos_date >> 9) & 127) + 1980 - 1900;
    tm.tm_mon = ((dos_date >> 5) & 15) - 1;
    tm.tm_mday = dos_date & 31;
    tm.tm_hour = static_cast<int>(hour);
    tm.tm_isdst = -1;
    it = hour_start_.emplace(key, static_cast<int64_t>(mktime(&tm))).first;
  }
  return it->second + ((dos_time >> 5) & 63) * 60 + ((dos_time << 1) & 62);
}

}  // namespace kx::zip
