// Reading goes to libzip's own file source; the write commands are ours, so that the temporary
// file of a rewrite has a name no user file is likely to have, is flushed to disk before it
// replaces the archive, and takes the archive's permissions.
#include "rewrite_source.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace kx::zip {
namespace {

constexpr char kInfix[] = ".rewrite-";
constexpr size_t kRandom = 6;  // mkstemp's XXXXXX

struct Rewrite {
  std::string path;
  std::string dir;
  std::string base;
  zip_source_t *file = nullptr;  // libzip's source of the archive, for reading
  zip_error_t error;
  int fd = -1;  // the rewrite while it is written
  std::string tmp;

  Rewrite() { zip_error_init(&error); }
  ~Rewrite() {
    discard();
    if (file) zip_source_free(file);
    zip_error_fini(&error);
  }

  zip_int64_t fail(int zip_code, int sys = 0) {
    zip_error_set(&error, zip_code, sys);
    return -1;
  }
  // The error of the file source's last command, as ours.
  zip_int64_t from_file() {
    zip_error_t *e = zip_source_error(file);
    zip_error_set(&error, zip_error_code_zip(e), zip_error_code_system(e));
    return -1;
  }

  void discard() {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tmp.empty()) unlink(tmp.c_str());
    tmp.clear();
  }

  zip_int64_t begin_write() {
    discard();
    struct stat st;
    mode_t mode;
    if (stat(path.c_str(), &st) == 0) {
      mode = st.st_mode & 07777;
    } else {
      const mode_t mask = umask(0);
      umask(mask);
      mode = 0666 & ~mask;
    }
    std::string name = dir + '/' + rewrite_name_prefix(base) + std::string(kRandom, 'X');
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(ZIP_ER_TMPOPEN, errno);
    tmp = std::move(name);
    if (fchmod(fd, mode) != 0) {
      const int err = errno;
      discard();
      return fail(ZIP_ER_TMPOPEN, err);
    }
    return 0;
  }

  zip_int64_t write_bytes(const void *data, zip_uint64_t len) {
    const auto *p = static_cast<const char *>(data);
    zip_uint64_t left = len;
    while (left > 0) {
      const ssize_t n = ::write(fd, p, left > SSIZE_MAX ? SSIZE_MAX : left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(ZIP_ER_WRITE, n < 0 ? errno : EIO);
      p += n;
      left -= static_cast<zip_uint64_t>(n);
    }
    return static_cast<zip_int64_t>(len);
  }

  zip_int64_t commit_write() {
    // On disk before the rename, so that a crash leaves the old archive or the whole new one.
    if (fsync(fd) != 0) return fail(ZIP_ER_WRITE, errno);
    const int fd_was = fd;
    fd = -1;
    if (::close(fd_was) != 0) return fail(ZIP_ER_WRITE, errno);
    if (rename(tmp.c_str(), path.c_str()) != 0) return fail(ZIP_ER_RENAME, errno);
    tmp.clear();
    if (const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
      fsync(d);
      ::close(d);
    }
    return 0;
  }

  zip_int64_t seek_write(void *data, zip_uint64_t len) {
    auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &error);
    if (!args) return -1;
    if (args->whence != SEEK_SET && args->whence != SEEK_CUR && args->whence != SEEK_END)
      return fail(ZIP_ER_INVAL);
    if (lseek(fd, args->offset, args->whence) < 0) return fail(ZIP_ER_SEEK, errno);
    return 0;
  }

  zip_int64_t remove_file() {
    if (unlink(path.c_str()) != 0 && errno != ENOENT) return fail(ZIP_ER_REMOVE, errno);
    return 0;
  }
};

zip_int64_t callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto *r = static_cast<Rewrite *>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      return zip_source_open(r->file) < 0 ? r->from_file() : 0;
    case ZIP_SOURCE_READ: {
      const zip_int64_t n = zip_source_read(r->file, data, len);
      return n < 0 ? r->from_file() : n;
    }
    case ZIP_SOURCE_CLOSE:
      return zip_source_close(r->file) < 0 ? r->from_file() : 0;
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) return r->fail(ZIP_ER_INVAL);
      return zip_source_stat(r->file, static_cast<zip_stat_t *>(data)) < 0 ? r->from_file()
                                                                           : sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_SEEK: {
      auto *args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &r->error);
      if (!args) return -1;
      return zip_source_seek(r->file, args->offset, args->whence) < 0 ? r->from_file() : 0;
    }
    case ZIP_SOURCE_TELL: {
      const zip_int64_t at = zip_source_tell(r->file);
      return at < 0 ? r->from_file() : at;
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&r->error, data, len);
    case ZIP_SOURCE_FREE:
      delete r;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
          ZIP_SOURCE_BEGIN_WRITE, ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE,
          ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE,
          ZIP_SOURCE_ACCEPT_EMPTY, -1);
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty file is no archive, as for libzip's own file source
    case ZIP_SOURCE_BEGIN_WRITE:
      return r->begin_write();
    case ZIP_SOURCE_WRITE:
      return r->write_bytes(data, len);
    case ZIP_SOURCE_SEEK_WRITE:
      return r->seek_write(data, len);
    case ZIP_SOURCE_TELL_WRITE: {
      const off_t at = lseek(r->fd, 0, SEEK_CUR);
      return at < 0 ? r->fail(ZIP_ER_TELL, errno) : at;
    }
    case ZIP_SOURCE_COMMIT_WRITE: {
      const zip_int64_t result = r->commit_write();
      if (result < 0) r->discard();
      return result;
    }
    case ZIP_SOURCE_ROLLBACK_WRITE:
      r->discard();
      return 0;
    case ZIP_SOURCE_REMOVE:
      return r->remove_file();
    default:
      return r->fail(ZIP_ER_OPNOTSUPP);
  }
}

}  // namespace

std::string rewrite_name_prefix(const std::string &base) {
  const size_t room = NAME_MAX - 1 - (sizeof kInfix - 1) - kRandom;
  if (base.size() <= room) return '.' + base + kInfix;
  // Shortened, with a hash of the whole name, so that archives whose names differ only at the
  // end keep apart.
  uint32_t h = 2166136261u;
  for (const unsigned char c : base) h = (h ^ c) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", h);
  return '.' + base.substr(0, room - 8) + hex + kInfix;
}

bool is_rewrite_name(const std::string &name, const std::string &base) {
  const std::string prefix = rewrite_name_prefix(base);
  if (name.size() != prefix.size() + kRandom || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

zip_source_t *rewrite_source(const std::string &path, zip_error_t *error) {
  auto *r = new Rewrite;
  r->path = path;
  const size_t slash = path.rfind('/');
  r->dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
  r->base = slash == std::string::npos ? path : path.substr(slash + 1);
  r->file = zip_source_file_create(path.c_str(), 0, -1, error);
  if (!r->file) {
    delete r;
    return nullptr;
  }
  zip_source_t *src = zip_source_function_create(callback, r, error);
  if (!src) delete r;
  return src;
}

}  // namespace kx::zip
