// The listing worker: walks the central directory, one matching entry per request, and reads
// from the entry last returned.
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "archive_file.h"
#include "entry_io.h"
#include "name_filter.h"
#include "readable_archive.h"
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
  Listing(const CentralDirectory *dir, int mode, NameFilter *filter)
      : dir_(dir), mode_(mode), filter_(filter) {}

  // The next matching entry, its names allocated; false at the end or without memory.
  bool fetch(Prepared &out) {
    while (next_ < dir_->count()) {
      const int64_t i = next_++;
      const DirectoryEntry &entry = dir_->entries()[static_cast<size_t>(i)];
      const std::u16string &fullname = entry.fullname;
      const std::u16string_view name = last_component(fullname);
      if (mode_ == ZIP_LIST_NAME && !filter_->matches(name)) continue;
      if (mode_ == ZIP_LIST_FULLNAME && !filter_->matches(fullname)) continue;
      out.index = i;
      out.length = static_cast<int64_t>(entry.length);
      out.compressed = static_cast<int64_t>(entry.compressed);
      out.mtime = local_time_(entry.dos_date, entry.dos_time);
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
  const CentralDirectory *dir_;
  int mode_;
  NameFilter *filter_;
  DosTimeConverter local_time_;
  int64_t next_ = 0;
};

}  // namespace

void list_worker(zip_ctl_t *p) {
  const int mode = p->cmd;
  NameFilter filter;
  if (mode == ZIP_LIST_NAME || mode == ZIP_LIST_FULLNAME) {
    const auto *pattern = static_cast<const std::u16string *>(p->io);
    if (!pattern || !filter.compile(*pattern)) return reply(p, 0, EINVAL);
  }
  ReadableArchive archive;
  int error = 0;
  if (!archive.open(p->zip_filename, error)) return reply(p, 0, error);
  Listing listing(&archive.dir(), mode, &filter);
  Handle &handle = handle_of(p);
  handle.ahead_cmd = ZIP_CMD_NEXT;
  reply(p, 1);

  // Entries are looked up ahead while the caller works; see Lookahead.
  bool more = true;
  auto refill = [&] {
    Prepared item;
    while (more && !handle.ahead->full()) {
      more = listing.fetch(item);
      if (more) handle.ahead->push(item);
    }
    return more;
  };

  // The stream of the entry last read; a failure to open or read it is kept until the caller
  // moves on, so that it is not tried again.
  int64_t stream_index = -1;
  std::unique_ptr<EntryStream> stream;
  int stream_error = 0;
  for (int cmd; (cmd = fill_and_wait(p, refill)) != ZIP_CMD_CLOSE;) {
    if (cmd == ZIP_CMD_READ) {
      // Reads go to the entry the caller was handed last; reading another closes the stream.
      const int64_t index = handle.current;
      if (index != stream_index) {
        stream.reset();
        stream_index = index;
        stream_error = 0;
        if (index >= 0) {
          stream = std::make_unique<EntryStream>();
          if (!archive.open_entry(index, *stream)) stream_error = stream->error();
        }
      }
      if (index < 0 || stream_error != 0) {
        reply(p, 0, index < 0 ? 0 : stream_error);
        continue;
      }
      const int64_t got = read_entry_bytes(*stream, *static_cast<zip_rd_t *>(p->io), error);
      if (got < 0) stream_error = error;
      reply(p, got < 0 ? 0 : got, stream_error);
      continue;
    }
    if (cmd != ZIP_CMD_NEXT) {  // not a request a listing serves
      reply(p, 0, EINVAL);
      continue;
    }
    Prepared item;
    // The caller is waiting, so the worker may take from the ring itself.
    if (!handle.ahead->pop(item) && !(more && (more = listing.fetch(item)))) {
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

  for (Prepared item; handle.ahead->pop(item);) release(item);
}

}  // namespace kx::zip
