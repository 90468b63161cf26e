// The readers of one entry: as bytes (opened on the caller's thread, with a worker only for
// what lies past the first bytes), or as text lines.
#include <cerrno>
#include <memory>
#include <new>
#include <string>

#include "entry_io.h"
#include "line_reader.h"
#include "read_ahead.h"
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
  // Decompressing runs ahead of the decoding (see ReadAhead).
  ReadAhead ahead([&entry](char *buf, size_t n) { return entry.stream.read(buf, n); });
  LineReader lines([&ahead](char *buf, size_t n) { return ahead.read(buf, n); });
  if (!lines.init(rd->cp, rd->bom != 0)) return reply(p, 0, EINVAL);
  // Lines are made ready in blocks while the caller works; see Lookahead. The caller takes
  // the lines of a block without a round trip and asks the worker only when none is ready.
  constexpr size_t kBlockUnits = 32 * 1024, kBlockLines = 1024;
  Handle &handle = handle_of(p);
  handle.ahead->set_limit(16);
  handle.ahead_cmd = ZIP_CMD_READ_LINE;
  reply(p, 1);

  bool more = true;
  // Fills a block from the next lines; false when it got none: from the end of the entry, a
  // read error or a lack of memory on.
  auto produce = [&](Prepared &block) {
    block.text.clear();
    block.ends.clear();
    try {
      while (more && block.text.size() < kBlockUnits && block.ends.size() < kBlockLines) {
        std::u16string_view line;
        if (lines.next(line) != LineReader::Result::kLine) {
          more = false;
          break;
        }
        if (block.text.size() + line.size() > UINT32_MAX) {
          more = false;
          error = ENOMEM;
          break;
        }
        block.text.append(line);
        block.ends.push_back(static_cast<uint32_t>(block.text.size()));
      }
    } catch (const std::bad_alloc &) {
      more = false;
      error = ENOMEM;
      block.text.clear();
      block.ends.clear();
    }
    // A block that once held a very long line gives that storage back.
    if (block.ends.empty() && block.text.capacity() > 4 * kBlockUnits)
      std::u16string().swap(block.text);
    return !block.ends.empty();
  };
  auto refill = [&] {
    while (more && !handle.ahead->full()) handle.ahead->push_in_place(produce);
    return more;
  };
  for (int cmd; (cmd = fill_and_wait(p, refill)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_READ_LINE) {
      reply(p, 0, EINVAL);
      continue;
    }
    // The caller found no block ready: make one while it waits.
    if (handle.ahead->size() == 0 && more) handle.ahead->push_in_place(produce);
    if (handle.ahead->size() > 0) {
      reply(p, 1);
      continue;
    }
    // The end, or what stopped the reading: the stream's failure or a lack of memory.
    const int stream_error = ahead.finished() ? entry.stream.error() : 0;
    reply(p, 0, stream_error != 0 ? stream_error : error);
  }
}

}  // namespace kx::zip
