// The readers of one entry: as bytes (opened on the caller's thread, with a worker only for
// what lies past the first bytes), or as text lines.
#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "entry_io.h"
#include "line_reader.h"
#include "readable_archive.h"
#include "utf.h"
#include "zip_handle.h"
#include "zip_workers.h"

namespace kx::zip {
namespace {

// The archive and the entry's stream, opened for one reader handle.
struct OpenEntry {
  ReadableArchive archive;
  EntryStream stream;

  // False with error set to an errno value.
  bool open(const wchar16_t *zip_filename, const wchar16_t *entry, int &error) {
    if (!entry) {
      error = EINVAL;
      return false;
    }
    return archive.open(zip_filename, error) &&
           archive.open_entry(std::u16string_view(entry, platform::u16len(entry)), stream, error);
  }
};

void destroy_entry(void *entry) { delete static_cast<OpenEntry *>(entry); }

// Serves reads past the bytes decoded at the open, from the stream the opener prepared.
void byte_stream_worker(zip_ctl_t *p) {
  auto &entry = *static_cast<OpenEntry *>(handle_of(p).owned);
  reply(p, 1);
  int error = 0;
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_READ) {  // not a request a byte reader serves
      reply(p, 0, EINVAL);
      continue;
    }
    const int64_t got = read_entry_bytes(entry.stream, *static_cast<zip_rd_t *>(p->io), error);
    if (got < 0) {
      reply(p, 0, error);
      return serve_exhausted(p, error);
    }
    reply(p, got);
  }
}

}  // namespace

zip_ctl_t *open_byte_reader(const wchar16_t *zip_filename, const wchar16_t *filename) {
  // The archive is opened and the first bytes decoded on the caller's thread: an entry that
  // ends within them needs no worker at all, and a larger one gets a worker that serves the
  // rest of it.
  auto entry = std::unique_ptr<OpenEntry>(new (std::nothrow) OpenEntry);
  if (!entry) return nullptr;
  int error = 0;
  if (!entry->open(zip_filename, filename, error)) {
    errno = error;
    return nullptr;
  }
  constexpr size_t kHead = 16 * 1024;
  std::string head;
  try {
    head.resize(kHead);
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  size_t filled = 0;
  while (filled < head.size()) {
    const int64_t got = entry->stream.read(head.data() + filled, head.size() - filled);
    if (got <= 0) break;
    filled += static_cast<size_t>(got);
  }
  head.resize(filled);
  const bool final = entry->stream.done() || entry->stream.error() != 0;
  const int end_error = entry->stream.error();
  zip_ctl_t *p = adopt_handle(entry.release(), destroy_entry, final ? nullptr : byte_stream_worker);
  if (!p) return nullptr;
  Handle &h = handle_of(p);
  h.head = std::move(head);
  h.head_final = final;
  h.head_error = end_error;
  return p;
}

void line_reader_worker(zip_ctl_t *p) {
  OpenEntry entry;
  const auto *rd = static_cast<const zip_rd_t *>(p->io);
  int error = 0;
  if (!entry.open(p->zip_filename, rd->path, error)) return reply(p, 0, error);
  LineReader lines([&entry](char *buf, size_t n) { return entry.stream.read(buf, n); });
  if (!lines.init(rd->cp, rd->bom != 0)) return reply(p, 0, EINVAL);
  // Lines are made ready while the caller works; see Lookahead.
  Handle &handle = handle_of(p);
  handle.ahead_cmd = ZIP_CMD_READ_LINE;
  reply(p, 1);

  bool more = true;
  // Reads the next line into out; false from the end of the entry, a read error or a lack of
  // memory on.
  auto produce = [&](std::u16string &out) {
    std::u16string_view line;
    more = more && lines.next(line) == LineReader::Result::kLine;
    if (!more) return false;
    try {
      out.assign(line);
    } catch (const std::bad_alloc &) {
      more = false;
      error = ENOMEM;
    }
    return more;
  };
  auto refill = [&] {
    while (more && !handle.ahead->full())
      handle.ahead->push_in_place([&](Prepared &slot) { return produce(slot.text); });
    return more;
  };
  Prepared spare;
  for (int cmd; (cmd = fill_and_wait(p, refill)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_READ_LINE) {
      reply(p, 0, EINVAL);
      continue;
    }
    // The caller is waiting, so the worker may take from the ring itself.
    wchar16_t *line = nullptr;
    bool taken = handle.ahead->pop_in_place([&](Prepared &slot) { line = take_line(slot); });
    if (!taken && produce(spare.text)) {
      taken = true;
      line = take_line(spare);
    }
    if (!line) {
      // The end, or what stopped the reading: the stream's failure or a lack of memory.
      const int err = taken ? ENOMEM : entry.stream.error() != 0 ? entry.stream.error() : error;
      reply(p, 0, err);
      continue;
    }
    static_cast<zip_rd_t *>(p->io)->buf = line;
    reply(p, 1);
  }
}

}  // namespace kx::zip
