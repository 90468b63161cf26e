// The workers that write one new entry, from bytes or from text lines, and the delete.
// Nothing reaches the archive file before the handle is closed: the entry's data is compressed
// into an unnamed temporary file (see EntrySpool), and at close the old entry of the same path
// is replaced and the archive rewritten in one rename.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "archive_file.h"
#include "entry_spool.h"
#include "line_batch.h"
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

class EntryWriter {
 public:
  EntryWriter() = default;
  EntryWriter(const EntryWriter &) = delete;
  EntryWriter &operator=(const EntryWriter &) = delete;
  ~EntryWriter() {
    if (za_) zip_discard(za_);
  }

  // False with errno set when the archive is in use (EBUSY), is not an archive or cannot be
  // written where it is.
  bool open(const wchar16_t *zip_filename, const wchar16_t *entry, int32_t level) {
    errno = EINVAL;
    const auto path = native_path(zip_filename);
    if (!path || !entry || !*entry) return false;
    name_.assign(entry, platform::u16len(entry));
    const auto utf8 = platform::utf16_to_utf8_strict(name_);
    if (!utf8) return false;
    name_utf8_ = *utf8;
    path_ = *path;
    za_ = open_for_update(path_, lock_);
    if (!za_) return false;
    const std::string dir = directory_of(path_);
    // A new archive must be creatable where it is to go.
    if (lock_.fd() < 0 && access(dir.c_str(), W_OK | X_OK) != 0) return false;
    return spool_.open(dir, level);
  }

  EntrySpool &spool() { return spool_; }

  // Adds the entry and writes the archive; the archive is released either way. Returns the
  // errno value of what went wrong, 0 when the archive was written. An entry whose data did
  // not reach the spool whole is not added: the archive is left as it was.
  int commit() {
    zip_t *za = za_;
    za_ = nullptr;
    zip_source_t *src = spool_.finish(za);
    if (!src) {
      zip_discard(za);
      return spool_.error();
    }
    if (spool_.error() != 0) {
      zip_source_free(src);
      zip_discard(za);
      return spool_.error();
    }
    const int64_t old = find_entry(za, name_);
    if (old >= 0) zip_delete(za, static_cast<zip_uint64_t>(old));
    const zip_int64_t index =
        zip_file_add(za, name_utf8_.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(src);
      zip_discard(za);
      return ENOMEM;
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), spool_.compression_method(),
                             spool_.compression_level());
    zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), std::time(nullptr), 0);
    return zip::commit(za, path_, false);
  }

 private:
  ArchiveLock lock_;
  zip_t *za_ = nullptr;
  EntrySpool spool_;
  std::u16string name_;
  std::string name_utf8_;
  std::string path_;
};

}  // namespace

void byte_writer_worker(zip_ctl_t *p) {
  EntryWriter writer;
  const auto *wr = static_cast<const zip_wr_t *>(p->io);
  if (!writer.open(p->zip_filename, wr->path, wr->level)) return reply(p, 0, errno);
  reply(p, 1);
  bool failed = false;
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_WRITE) {
      reply(p, 0, EINVAL);
      continue;
    }
    const auto *req = static_cast<const zip_wr_t *>(p->io);
    failed = failed || !req->buf || req->size < 0 ||
             !writer.spool().append(req->buf, static_cast<size_t>(req->size));
    reply(p, failed ? 0 : 1, failed ? EIO : 0);
  }
  handle_of(p).close_error = writer.commit();
}

// The lines arrive encoded, a block at a time (see LineBatch); the handle's opener checked the
// code page.
void line_writer_worker(zip_ctl_t *p) {
  EntryWriter writer;
  const auto *wr = static_cast<const zip_wr_t *>(p->io);
  if (!writer.open(p->zip_filename, wr->path, wr->level)) return reply(p, 0, errno);
  reply(p, 1);
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_WRITE_LINE) {
      reply(p, 0, EINVAL);
      continue;
    }
    const auto *block = static_cast<const LineBlock *>(p->io);
    const bool ok = writer.spool().append(block->data, block->size, block->crc);
    reply(p, ok ? 1 : 0, ok ? 0 : writer.spool().error());
  }
  handle_of(p).close_error = writer.commit();
}

int32_t delete_entry(const wchar16_t *zip_filename, const wchar16_t *filename) {
  const auto path = native_path(zip_filename);
  if (!path || !filename) return 0;
  ArchiveLock lock;
  zip_t *za = open_for_update(*path, lock);
  if (!za) return 0;
  if (lock.fd() < 0) {  // no archive, so no entry
    zip_discard(za);
    errno = 0;
    return 0;
  }
  const int64_t index = find_entry(za, std::u16string_view(filename, platform::u16len(filename)));
  if (index < 0) {
    zip_discard(za);
    errno = 0;  // not there: nothing failed
    return 0;
  }
  const bool last = live_entries(za) == 1;
  if (zip_delete(za, static_cast<zip_uint64_t>(index)) != 0) {
    zip_discard(za);
    errno = EIO;
    return 0;
  }
  const int err = commit(za, *path, last);
  errno = err;
  return err == 0 ? 1 : 0;
}

}  // namespace kx::zip
