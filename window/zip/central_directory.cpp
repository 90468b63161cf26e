#include "central_directory.h"

#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "codepage.h"
#include "file_bytes.h"
#include "utf.h"

namespace kx::zip {
namespace {

bool signature_at(int fd, uint64_t offset, const char *sig) {
  unsigned char b[4];
  return read_at(fd, b, 4, offset) && std::memcmp(b, sig, 4) == 0;
}

constexpr size_t kEocd = 22;
constexpr size_t kLocator = 20;
constexpr size_t kEocd64 = 56;
constexpr size_t kRecord = 46;

// Names without the UTF-8 flag are in the system code page; bytes that are not valid there
// are read as CP437, the format's own default.
std::u16string decode_name(const unsigned char *p, size_t n, bool utf8) {
  // A stored NUL ends the name, as it ends the name a caller can pass back.
  if (const void *nul = std::memchr(p, 0, n)) n = static_cast<const unsigned char *>(nul) - p;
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

// Where an end record says the directory lies.
struct Located {
  uint64_t eocd_pos = 0, comment_end = 0;
  uint64_t entries = 0, cd_start = 0, cd_size = 0, prefix = 0;
};

// Reads the end record at pos (its 22 bytes in e) and the zip64 records before it, and checks
// that a directory starts where they say, allowing for bytes in front of the archive.
bool locate(int fd, uint64_t pos, const unsigned char *e, Located &out) {
  uint64_t entries = le16(e + 10), cd_size = le32(e + 12), cd_offset = le32(e + 16);
  uint64_t cd_end = pos;  // the directory ends where the next record starts
  unsigned char loc[kLocator];
  if (pos >= kLocator && read_at(fd, loc, kLocator, pos - kLocator) &&
      std::memcmp(loc, "PK\x06\x07", 4) == 0) {
    // The zip64 end record lies just before its locator, unless it carries extensible data;
    // then only the locator's offset can find it (without a prefix).
    unsigned char z[kEocd64];
    uint64_t z_pos = pos - kLocator - kEocd64;
    bool found = pos >= kLocator + kEocd64 && read_at(fd, z, kEocd64, z_pos) &&
                 std::memcmp(z, "PK\x06\x06", 4) == 0;
    if (!found) {
      z_pos = le64(loc + 8);
      found = z_pos <= pos - kLocator && pos - kLocator - z_pos >= kEocd64 &&
              read_at(fd, z, kEocd64, z_pos) && std::memcmp(z, "PK\x06\x06", 4) == 0;
    }
    if (found) {
      entries = le64(z + 32);
      cd_size = le64(z + 40);
      cd_offset = le64(z + 48);
      cd_end = z_pos;
    } else if (entries == 0xFFFF || cd_size == 0xFFFFFFFF || cd_offset == 0xFFFFFFFF) {
      return false;
    }
  }
  if (cd_size > cd_end) return false;
  const uint64_t cd_start = cd_end - cd_size;
  if (cd_offset > cd_start) return false;
  if (cd_size > 0 && !signature_at(fd, cd_start, "PK\x01\x02")) return false;
  if (cd_size == 0 && entries != 0) return false;
  out.eocd_pos = pos;
  out.comment_end = pos + kEocd + le16(e + 20);
  out.entries = entries;
  out.cd_start = cd_start;
  out.cd_size = cd_size;
  out.prefix = cd_start - cd_offset;
  return true;
}

// Finds the end record whose directory checks out, nearest the end of the file. An archive
// that needs a prefix while an earlier end record's comment covers it (an archive hidden in
// another's comment) is ambiguous and refused.
bool find_end_record(int fd, uint64_t size, Located &out) {
  if (size < kEocd) return false;
  // The end record lies within the last 64 KiB plus its own size (the comment's limit).
  const uint64_t tail_len = std::min<uint64_t>(size, 65535 + kEocd);
  const uint64_t tail_start = size - tail_len;
  std::vector<unsigned char> tail(tail_len);
  if (!read_at(fd, tail.data(), tail_len, tail_start)) return false;
  // The last signature is the end record unless its directory does not check out; an earlier
  // one stands in only when its comment reaches exactly to the end of the file (the later
  // signature then lies in that comment), so that a damaged archive is not mistaken for one
  // stored inside it.
  int64_t i = static_cast<int64_t>(tail_len - kEocd);
  bool last = true;
  for (; i >= 0; --i) {
    if (std::memcmp(&tail[i], "PK\x05\x06", 4) != 0) continue;
    if (locate(fd, tail_start + i, &tail[i], out) && (last || out.comment_end == size)) break;
    last = false;
  }
  if (i < 0) return false;
  if (out.prefix == 0) return true;
  for (--i; i >= 0; --i) {
    Located other;
    if (std::memcmp(&tail[i], "PK\x05\x06", 4) == 0 &&
        locate(fd, tail_start + i, &tail[i], other) && other.comment_end > out.eocd_pos)
      return false;
  }
  return true;
}

// One directory record at data[at]; false when it is damaged. at moves past it.
bool parse_record(const std::vector<unsigned char> &data, size_t &at, uint64_t prefix,
                  DirectoryEntry &out) {
  if (data.size() - at < kRecord) return false;
  const unsigned char *r = data.data() + at;
  if (std::memcmp(r, "PK\x01\x02", 4) != 0) return false;
  const size_t name_len = le16(r + 28), extra_len = le16(r + 30), comment_len = le16(r + 32);
  if (data.size() - at - kRecord < name_len + extra_len + comment_len) return false;
  out.flags = le16(r + 8);
  out.method = le16(r + 10);
  out.dos_time = le16(r + 12);
  out.dos_date = le16(r + 14);
  out.crc = le32(r + 16);
  out.compressed = le32(r + 20);
  out.length = le32(r + 24);
  uint64_t local = le32(r + 42);
  const unsigned char *name = r + kRecord;
  const unsigned char *extra = name + name_len;

  const unsigned char *unicode_name = nullptr;
  size_t unicode_len = 0;
  // Fields are read while they fit; bytes that do not form a field (padding) are ignored.
  for (size_t x = 0; x + 4 <= extra_len;) {
    const uint16_t id = le16(extra + x), len = le16(extra + x + 2);
    const unsigned char *field = extra + x + 4;
    if (x + 4 + len > extra_len) break;
    if (id == 0x0001) {  // 64-bit values, present for the fields that overflowed, in order
      size_t f = 0;
      if (out.length == 0xFFFFFFFF && f + 8 <= len) out.length = le64(field + f), f += 8;
      if (out.compressed == 0xFFFFFFFF && f + 8 <= len) out.compressed = le64(field + f), f += 8;
      if (local == 0xFFFFFFFF && f + 8 <= len) local = le64(field + f);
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
                              : decode_name(name, name_len, (out.flags & 0x800) != 0);
  // An offset past the end stays past the end (the entry then fails to open).
  out.local_offset = local > UINT64_MAX - prefix ? UINT64_MAX : local + prefix;
  at += kRecord + name_len + extra_len + comment_len;
  return true;
}

}  // namespace

std::shared_ptr<const CentralDirectory> CentralDirectory::read(int fd, uint64_t file_size) {
  Located where;
  if (!find_end_record(fd, file_size, where)) return nullptr;
  std::vector<unsigned char> data;
  try {
    data.resize(where.cd_size);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  if (where.cd_size > 0 && !read_at(fd, data.data(), where.cd_size, where.cd_start)) return nullptr;
  auto dir = std::make_shared<CentralDirectory>();
  dir->prefix_ = where.prefix;
  dir->data_end_ = where.cd_start;
  // The records themselves count, not the recorded total: an archive whose end record
  // undercounts its entries still shows them all.
  dir->entries_.reserve(std::min<uint64_t>(where.entries, where.cd_size / kRecord));
  size_t footprint = sizeof(CentralDirectory);
  for (size_t at = 0; at < data.size();) {
    DirectoryEntry e;
    if (!parse_record(data, at, where.prefix, e)) return nullptr;
    // The record, its name's storage and its node in the lookup by name.
    footprint += sizeof e + 2 * e.fullname.size() + 64;
    dir->entries_.push_back(std::move(e));
  }
  dir->footprint_ = footprint;
  return dir;
}

int64_t CentralDirectory::find(std::u16string_view name) const {
  std::call_once(names_built_, [this] {
    by_name_.reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i)
      by_name_.emplace(entries_[i].fullname, static_cast<int64_t>(i));  // the first one wins
  });
  const auto it = by_name_.find(name);
  return it == by_name_.end() ? -1 : it->second;
}

int64_t DosTimeConverter::operator()(uint16_t dos_date, uint16_t dos_time) {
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
