// The workers that write one new entry, from bytes or from text lines, and the delete.
// Nothing reaches the archive file before the handle is closed: the entry's data is spooled
// to an unnamed temporary file, and at close the old entry of the same path is replaced and
// the archive rewritten in one rename.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "archive_file.h"
#include "text_codec.h"
#include "utf.h"
#include "zip_handle.h"
#include "zip_workers.h"

namespace kx::zip {
namespace {

std::string directory_of(const std::string &path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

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

struct Compression {
  zip_int32_t method;
  zip_uint32_t level;
};

// Level index: 0 optimal, 1 fastest, 2 stored; the open call maps anything else to 0.
Compression compression_for(int32_t index) {
  switch (index) {
    case 1:
      return {ZIP_CM_DEFLATE, 1};
    case 2:
      return {ZIP_CM_STORE, 0};
    default:
      return {ZIP_CM_DEFLATE, 6};
  }
}

class EntryWriter {
 public:
  EntryWriter() = default;
  EntryWriter(const EntryWriter &) = delete;
  EntryWriter &operator=(const EntryWriter &) = delete;
  ~EntryWriter() {
    if (spool_) std::fclose(spool_);
    if (za_) zip_discard(za_);
  }

  bool open(const wchar16_t *zip_filename, const wchar16_t *entry, int32_t level) {
    const auto path = native_path(zip_filename);
    if (!path || !entry || !*entry) return false;
    name_.assign(entry, platform::u16len(entry));
    const auto utf8 = platform::utf16_to_utf8_strict(name_);
    if (!utf8) return false;
    name_utf8_ = *utf8;
    path_ = *path;
    level_ = level;
    za_ = open_for_update(path_, lock_);
    if (!za_) return false;
    const std::string dir = directory_of(path_);
    // A new archive must be creatable where it is to go.
    if (lock_.fd() < 0 && access(dir.c_str(), W_OK | X_OK) != 0) return false;
    spool_ = open_spool(dir);
    return spool_ != nullptr;
  }

  bool append(const void *data, size_t n) { return n == 0 || std::fwrite(data, 1, n, spool_) == n; }

  // Adds the entry and writes the archive; the archive is released either way.
  void commit() {
    zip_t *za = za_;
    za_ = nullptr;
    FILE *spool = spool_;
    spool_ = nullptr;
    const off_t size = std::fflush(spool) == 0 ? ftello(spool) : -1;
    const int64_t old = find_entry(za, name_);
    if (old >= 0) zip_delete(za, static_cast<zip_uint64_t>(old));
    std::rewind(spool);
    // The source owns the spool from here.
    zip_source_t *src = size < 0 ? nullptr : zip_source_filep(za, spool, 0, size);
    if (!src) {
      std::fclose(spool);
      zip_discard(za);
      return;
    }
    const zip_int64_t index =
        zip_file_add(za, name_utf8_.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(src);
      zip_discard(za);
      return;
    }
    const Compression c = compression_for(level_);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), c.method, c.level);
    zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), std::time(nullptr), 0);
    zip::commit(za, path_, false);
  }

 private:
  ArchiveLock lock_;
  zip_t *za_ = nullptr;
  FILE *spool_ = nullptr;
  std::u16string name_;
  std::string name_utf8_;
  std::string path_;
  int32_t level_ = 0;
};

}  // namespace

void byte_writer_worker(zip_ctl_t *p) {
  EntryWriter writer;
  const auto *wr = static_cast<const zip_wr_t *>(p->io);
  if (!writer.open(p->zip_filename, wr->path, wr->level)) return reply(p, 0);
  reply(p, 1);
  bool failed = false;
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_WRITE) {
      reply(p, 0, EINVAL);
      continue;
    }
    const auto *req = static_cast<const zip_wr_t *>(p->io);
    failed = failed || !req->buf || req->size < 0 ||
             !writer.append(req->buf, static_cast<size_t>(req->size));
    reply(p, failed ? 0 : 1, failed ? EIO : 0);
  }
  writer.commit();
}

void line_writer_worker(zip_ctl_t *p) {
  EntryWriter writer;
  TextEncoder encoder;
  const auto *wr = static_cast<const zip_wr_t *>(p->io);
  if (!encoder.init(wr->cp) || !writer.open(p->zip_filename, wr->path, wr->level) ||
      !writer.append(encoder.bom().data(), encoder.bom().size()))
    return reply(p, 0);
  reply(p, 1);
  std::string bytes;
  std::string line_end;
  bool failed = !encoder.encode(u"\r\n", line_end);
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_WRITE_LINE) {
      reply(p, 0, EINVAL);
      continue;
    }
    const auto *req = static_cast<const zip_wr_t *>(p->io);
    bytes.clear();
    failed = failed || !req->buf || req->size < 0 ||
             !encoder.encode(std::u16string_view(static_cast<const wchar16_t *>(req->buf),
                                                 static_cast<size_t>(req->size)),
                             bytes);
    bytes += line_end;
    failed = failed || !writer.append(bytes.data(), bytes.size());
    reply(p, failed ? 0 : 1, failed ? EIO : 0);
  }
  writer.commit();
}

int32_t delete_entry(const wchar16_t *zip_filename, const wchar16_t *filename) {
  const auto path = native_path(zip_filename);
  if (!path || !filename) return 0;
  ArchiveLock lock;
  if (!lock.acquire(*path, ArchiveLock::Mode::kExclusive) || lock.fd() < 0) return 0;
  int err = 0;
  zip_t *za = zip_open(path->c_str(), 0, &err);
  if (!za) return 0;
  const int64_t index = find_entry(za, std::u16string_view(filename, platform::u16len(filename)));
  if (index < 0) {
    zip_discard(za);
    return 0;
  }
  const bool last = live_entries(za) == 1;
  if (zip_delete(za, static_cast<zip_uint64_t>(index)) != 0) {
    zip_discard(za);
    return 0;
  }
  return commit(za, *path, last) ? 1 : 0;
}

}  // namespace kx::zip
