#include "entry_spool.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace kx::zip {
namespace {

// An unnamed file beside the archive (so that a large entry does not fill a small /tmp), or
// in the temporary folder where the file system has no unnamed files.
FILE *open_spool(const std::string &dir) {
  const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    if (FILE *f = fdopen(fd, "w+b")) return f;
    ::close(fd);
  }
  return std::tmpfile();
}

// What libzip reads at close: the spool's bytes as they are, described as the finished
// entry's data.
struct SpoolSource {
  FILE *file;
  zip_stat_t st;
  uint64_t at = 0;
  zip_error_t error;
};

zip_int64_t spool_callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto *s = static_cast<SpoolSource *>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      if (std::fseek(s->file, 0, SEEK_SET) != 0) {
        zip_error_set(&s->error, ZIP_ER_SEEK, errno);
        return -1;
      }
      s->at = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const uint64_t left = s->st.comp_size - s->at;
      const size_t n = static_cast<size_t>(len < left ? len : left);
      if (n == 0) return 0;
      const size_t got = std::fread(data, 1, n, s->file);
      if (got != n) {
        zip_error_set(&s->error, ZIP_ER_READ, std::ferror(s->file) ? errno : EIO);
        return -1;
      }
      s->at += got;
      return static_cast<zip_int64_t>(got);
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      if (len < sizeof(zip_stat_t)) {
        zip_error_set(&s->error, ZIP_ER_INVAL, 0);
        return -1;
      }
      std::memcpy(data, &s->st, sizeof(zip_stat_t));
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&s->error, data, len);
    case ZIP_SOURCE_FREE:
      std::fclose(s->file);
      zip_error_fini(&s->error);
      delete s;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

}  // namespace

EntrySpool::~EntrySpool() {
  deflate_.reset();
  if (file_) std::fclose(file_);
}

bool EntrySpool::open(const std::string &dir, int32_t level_index) {
  level_ = level_index;
  file_ = open_spool(dir);
  if (!file_) return false;
  if (level_ == 2) return true;
  deflate_.reset(new (std::nothrow) ParallelDeflate(
      static_cast<int>(compression_level()),
      [this](const unsigned char *data, size_t n) { return put(data, n); }));
  if (!deflate_) {
    errno = ENOMEM;
    return false;
  }
  return true;
}

bool EntrySpool::put(const void *data, size_t n) {
  if (n == 0) return true;
  if (std::fwrite(data, 1, n, file_) != n) {
    fail(errno);
    return false;
  }
  compressed_ += n;
  return true;
}

bool EntrySpool::append(const void *data, size_t n, uint32_t crc) {
  if (error_ != 0) return false;
  if (n == 0) return true;
  crc_ = static_cast<uint32_t>(crc32_combine(crc_, crc, static_cast<z_off_t>(n)));
  size_ += n;
  if (!deflate_) return put(data, n);
  if (deflate_->add(data, n)) return true;
  if (error_ == 0) fail(deflate_->failed() > 0 ? deflate_->failed() : EIO);
  return false;
}

bool EntrySpool::append(const void *data, size_t n) {
  if (n == 0) return error_ == 0;
  return append(data, n, static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef *>(data), n)));
}

zip_source_t *EntrySpool::finish(zip_t *za) {
  if (deflate_ && error_ == 0 && !deflate_->finish() && error_ == 0)
    fail(deflate_->failed() > 0 ? deflate_->failed() : EIO);
  deflate_.reset();
  if (std::fflush(file_) != 0) fail(errno);
  auto *s = new (std::nothrow) SpoolSource{file_, {}, 0, {}};
  if (!s) {
    fail(ENOMEM);
    return nullptr;
  }
  zip_error_init(&s->error);
  zip_stat_init(&s->st);
  s->st.valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
  s->st.size = size_;
  s->st.comp_size = compressed_;
  s->st.crc = crc_;
  s->st.comp_method = static_cast<zip_uint16_t>(compression_method());
  zip_source_t *src = zip_source_function(za, spool_callback, s);
  if (!src) {
    zip_error_fini(&s->error);
    delete s;
    fail(ENOMEM);
    return nullptr;
  }
  file_ = nullptr;  // the source has it now
  return src;
}

}  // namespace kx::zip
