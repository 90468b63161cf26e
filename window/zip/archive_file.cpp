#include "archive_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "codepage.h"
#include "utf.h"

namespace kx::zip {
namespace {

bool is_ascii(const char *s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80) return false;
  return true;
}

mode_t default_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// An archive without entries: only the end-of-central-directory record.
bool write_empty_archive(const std::string &path) {
  struct stat st;
  const mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : default_mode();
  std::string tmp = path + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  unsigned char eocd[22] = {'P', 'K', 5, 6};
  bool ok = write(fd, eocd, sizeof eocd) == static_cast<ssize_t>(sizeof eocd);
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  if (ok && rename(tmp.c_str(), path.c_str()) == 0) return true;
  unlink(tmp.c_str());
  return false;
}

}  // namespace

std::optional<std::string> native_path(const wchar16_t *path) {
  if (!path || !*path) return std::nullopt;
  return platform::utf16_to_utf8_strict(std::u16string_view(path, platform::u16len(path)));
}

zip_t *open_for_update(const std::string &path, ArchiveLock &lock) {
  if (!lock.acquire(path, ArchiveLock::Mode::kExclusive)) return nullptr;
  int err = 0;
  return zip_open(path.c_str(), ZIP_CREATE, &err);
}

bool commit(zip_t *za, const std::string &path, bool no_entries_left) {
  if (no_entries_left) {
    // libzip would remove the file; a valid archive without entries is what the user has.
    zip_discard(za);
    return write_empty_archive(path);
  }
  if (zip_close(za) == 0) return true;
  zip_discard(za);
  return false;
}

bool entry_name(zip_t *za, zip_uint64_t index, std::u16string &out) {
  const char *raw = zip_get_name(za, index, ZIP_FL_ENC_RAW);
  if (!raw) return false;
  if (is_ascii(raw)) {
    out.assign(raw, raw + std::strlen(raw));
    return true;
  }
  // libzip hands back the stored bytes only for names it knows to be UTF-8; any other name
  // comes back converted from CP437.
  const char *strict = zip_get_name(za, index, ZIP_FL_ENC_STRICT);
  if (!strict) return false;
  if (std::strcmp(raw, strict) == 0) {
    out = platform::utf8_to_utf16(raw);
    return true;
  }
  if (platform::multibyte_to_wide(raw, 0, out)) return true;
  out = platform::utf8_to_utf16(strict);
  return true;
}

int64_t find_entry(zip_t *za, std::u16string_view name) {
  const auto utf8 = platform::utf16_to_utf8_strict(name);
  if (!utf8) return -1;
  std::u16string decoded;
  const zip_int64_t hit = zip_name_locate(za, utf8->c_str(), ZIP_FL_ENC_RAW);
  if (hit >= 0 && entry_name(za, hit, decoded) && decoded == name) return hit;
  // An ASCII name is stored as such, so the lookup has answered; other names may be stored
  // in another encoding.
  if (is_ascii(utf8->c_str())) return -1;
  const zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    if (entry_name(za, i, decoded) && decoded == name) return i;
  }
  return -1;
}

std::u16string_view last_component(std::u16string_view fullname) {
  const size_t cut = fullname.find_last_of(u"/\\");
  return cut == std::u16string_view::npos ? fullname : fullname.substr(cut + 1);
}

int64_t live_entries(zip_t *za) {
  const zip_int64_t n = zip_get_num_entries(za, 0);
  int64_t live = 0;
  zip_stat_t st;
  for (zip_int64_t i = 0; i < n; ++i)
    if (zip_stat_index(za, i, 0, &st) == 0) ++live;
  return live;
}

}  // namespace kx::zip
