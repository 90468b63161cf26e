#include "archive_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "codepage.h"
#include "rewrite_source.h"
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

int errno_or_eio() { return errno != 0 ? errno : EIO; }

std::string directory_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string base_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An archive without entries: only the end-of-central-directory record.
int write_empty_archive(const std::string &path) {
  struct stat st;
  const mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : default_mode();
  std::string tmp = directory_of(path) + '/' + rewrite_name_prefix(base_of(path)) + "XXXXXX";
  const int fd = mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return errno_or_eio();
  unsigned char eocd[22] = {'P', 'K', 5, 6};
  errno = 0;
  bool ok = write(fd, eocd, sizeof eocd) == static_cast<ssize_t>(sizeof eocd);
  ok = ok && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  int err = ok ? 0 : errno_or_eio();
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno_or_eio();
  }
  if (ok && rename(tmp.c_str(), path.c_str()) == 0) return 0;
  if (ok) err = errno_or_eio();
  unlink(tmp.c_str());
  return err;
}

// The errno value behind a failed zip_close.
int close_error(zip_t *za) {
  zip_error_t *e = zip_get_error(za);
  const int sys = zip_error_code_system(e);
  if (zip_error_system_type(e) == ZIP_ET_SYS && sys != 0) return sys;
  return zip_error_code_zip(e) == ZIP_ER_MEMORY ? ENOMEM : EIO;
}

// Removes the temporary files of rewrites that died. Only files named as a rewrite names them
// and that look like what it writes are touched: regular, of this user, empty or starting with
// a zip record's signature.
void remove_rewrite_leftovers(const std::string &path) {
  const std::string base = base_of(path);
  DIR *d = opendir(directory_of(path).c_str());
  if (!d) return;
  const int dfd = dirfd(d);
  while (const dirent *e = readdir(d)) {
    if (!is_rewrite_name(e->d_name, base)) continue;
    const int fd = openat(dfd, e->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    char sig[2] = {};
    const bool ours =
        fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() &&
        (st.st_size == 0 || (pread(fd, sig, 2, 0) == 2 && sig[0] == 'P' && sig[1] == 'K'));
    close(fd);
    if (ours) unlinkat(dfd, e->d_name, 0);
  }
  closedir(d);
}

}  // namespace

std::optional<std::string> native_path(const wchar16_t *path) {
  if (!path || !*path) return std::nullopt;
  return platform::utf16_to_utf8_strict(std::u16string_view(path, platform::u16len(path)));
}

zip_t *open_for_update(const std::string &path, ArchiveLock &lock) {
  errno = 0;
  if (!lock.acquire(path, ArchiveLock::Mode::kExclusive)) {
    if (errno == 0) errno = EIO;
    return nullptr;
  }
  // Without a file there is no flock to prove that no other process rewrites it.
  if (lock.fd() >= 0) remove_rewrite_leftovers(path);
  zip_error_t error;
  zip_error_init(&error);
  zip_t *za = nullptr;
  if (zip_source_t *src = rewrite_source(path, &error)) {
    za = zip_open_from_source(src, ZIP_CREATE, &error);
    if (!za) zip_source_free(src);
  }
  if (!za) {
    const int err = zip_error_code_zip(&error);
    errno = err == ZIP_ER_MEMORY ? ENOMEM : err == ZIP_ER_OPEN || err == ZIP_ER_READ ? EIO : EINVAL;
  }
  zip_error_fini(&error);
  return za;
}

int commit(zip_t *za, const std::string &path, bool no_entries_left) {
  if (no_entries_left) {
    // libzip would remove the file; a valid archive without entries is what the user has.
    zip_discard(za);
    return write_empty_archive(path);
  }
  if (zip_close(za) == 0) return 0;
  const int err = close_error(za);
  zip_discard(za);
  return err;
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
