// The listing worker: walks the central directory, one matching entry per request, and reads
// from the entry last returned.
#include <cstdlib>
#include <string>

#include "archive_file.h"
#include "central_directory.h"
#include "entry_io.h"
#include "name_filter.h"
#include "zip_handle.h"
#include "zip_workers.h"

namespace kx::zip {
namespace {

void release(Prepared &item) {
  std::free(item.fullname);
  std::free(item.name);
  item.fullname = item.name = nullptr;
}

class Listing {
 public:
  Listing(CentralDirectory *dir, int mode, NameFilter *filter)
      : dir_(dir), mode_(mode), filter_(filter) {}

  // The next matching entry, its names allocated; false at the end, at a damaged record or
  // without memory.
  bool fetch(Prepared &out) {
    while (next_ < dir_->count()) {
      const int64_t i = next_++;
      if (!dir_->entry(i, entry_)) return false;
      const std::u16string &fullname = entry_.fullname;
      const std::u16string_view name = last_component(fullname);
      if (mode_ == ZIP_LIST_NAME && !filter_->matches(name)) continue;
      if (mode_ == ZIP_LIST_FULLNAME && !filter_->matches(fullname)) continue;
      out.index = i;
      out.length = entry_.length;
      out.compressed = entry_.compressed;
      out.mtime = entry_.mtime;
      out.fullname = wide_copy(fullname);
      out.name = wide_copy(name);
      if (!out.fullname || !out.name) {
        release(out);
        return false;
      }
      return true;
    }
    return false;
  }

 private:
  CentralDirectory *dir_;
  int mode_;
  NameFilter *filter_;
  DirectoryEntry entry_;
  int64_t next_ = 0;
};

}  // namespace

void list_worker(zip_ctl_t *p) {
  const int mode = p->cmd;
  NameFilter filter;
  if (mode == ZIP_LIST_NAME || mode == ZIP_LIST_FULLNAME) {
    const auto *pattern = static_cast<const std::u16string *>(p->io);
    if (!pattern || !filter.compile(*pattern)) return reply(p, 0);
  }
  const auto path = native_path(p->zip_filename);
  ArchiveLock lock;
  CentralDirectory dir;
  if (!path || !lock.acquire(*path, ArchiveLock::Mode::kShared) || !dir.load(lock.fd()))
    return reply(p, 0);
  Listing listing(&dir, mode, &filter);
  Handle &handle = handle_of(p);
  handle.ahead_cmd = ZIP_CMD_NEXT;
  reply(p, 1);

  // Entries are looked up ahead while the caller works; see Lookahead.
  bool more = true;
  auto refill = [&] {
    Prepared item;
    while (more && !handle.ahead.full()) {
      more = listing.fetch(item);
      if (more) handle.ahead.push(item);
    }
    return more;
  };

  int64_t stream_index = -1;  // the entry whose stream is open
  bool stream_failed = false;
  zip_file_t *stream = nullptr;
  zip_t *za = nullptr;  // opened for the first read of an entry's data
  for (int cmd; (cmd = fill_and_wait(p, refill)) != ZIP_CMD_CLOSE;) {
    if (cmd == ZIP_CMD_READ) {
      // Reads go to the entry the caller was handed last; reading another closes the stream.
      const int64_t index = handle.current;
      if (index != stream_index) {
        if (stream) zip_fclose(stream);
        stream = nullptr;
        stream_index = index;
        stream_failed = false;
      }
      if (index < 0 || stream_failed) {
        reply(p, 0);
        continue;
      }
      if (!za) za = open_locked(lock);
      if (!stream && za) stream = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
      const int64_t got = stream ? read_entry_bytes(stream, *static_cast<zip_rd_t *>(p->io)) : -1;
      stream_failed = got < 0;
      reply(p, got < 0 ? 0 : got);
      continue;
    }
    if (cmd != ZIP_CMD_NEXT) {  // not a request a listing serves
      reply(p, 0);
      continue;
    }
    Prepared item;
    // The caller is waiting, so the worker may take from the ring itself.
    if (!handle.ahead.pop(item) && !(more && (more = listing.fetch(item)))) {
      handle.current = -1;
      reply(p, 0);
      continue;
    }
    auto *ret = static_cast<zip_wlist_t *>(p->io);
    ret->length = item.length;
    ret->mtime = item.mtime;
    ret->compressed = item.compressed;
    ret->fullname = item.fullname;  // now the caller's
    ret->name = item.name;
    handle.current = item.index;
    reply(p, 1);
  }

  if (stream) zip_fclose(stream);
  for (Prepared item; handle.ahead.pop(item);) release(item);
  if (za) zip_discard(za);
}

}  // namespace kx::zip
