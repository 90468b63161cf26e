// The workers that read one entry: as bytes, or as text lines.
#include <new>
#include <string>

#include "archive_file.h"
#include "entry_io.h"
#include "line_reader.h"
#include "zip_handle.h"
#include "zip_workers.h"

namespace kx::zip {
namespace {

// The archive and the entry's stream, opened for one reader handle.
class OpenEntry {
 public:
  OpenEntry(const OpenEntry &) = delete;
  OpenEntry &operator=(const OpenEntry &) = delete;
  OpenEntry() = default;
  ~OpenEntry() {
    if (stream_) zip_fclose(stream_);
    if (za_) zip_discard(za_);
  }

  bool open(const wchar16_t *zip_filename, const wchar16_t *entry) {
    const auto path = native_path(zip_filename);
    if (!path || !entry) return false;
    za_ = open_for_reading(*path, lock_);
    if (!za_) return false;
    const int64_t index = find_entry(za_, std::u16string_view(entry, platform_len(entry)));
    if (index < 0) return false;
    stream_ = zip_fopen_index(za_, static_cast<zip_uint64_t>(index), 0);
    return stream_ != nullptr;
  }

  zip_file_t *stream() const { return stream_; }

 private:
  static size_t platform_len(const wchar16_t *s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
  }

  ArchiveLock lock_;
  zip_t *za_ = nullptr;
  zip_file_t *stream_ = nullptr;
};

}  // namespace

void byte_reader_worker(zip_ctl_t *p) {
  OpenEntry entry;
  const auto *rd = static_cast<const zip_rd_t *>(p->io);
  if (!entry.open(p->zip_filename, rd->path)) return reply(p, 0);
  reply(p, 1);
  for (int cmd; (cmd = wait_request(p)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_READ) {  // not a request a byte reader serves
      reply(p, 0);
      continue;
    }
    const int64_t got = read_entry_bytes(entry.stream(), *static_cast<zip_rd_t *>(p->io));
    if (got < 0) {
      reply(p, 0);
      return serve_exhausted(p);
    }
    reply(p, got);
  }
}

void line_reader_worker(zip_ctl_t *p) {
  OpenEntry entry;
  const auto *rd = static_cast<const zip_rd_t *>(p->io);
  if (!entry.open(p->zip_filename, rd->path)) return reply(p, 0);
  LineReader lines(
      [&entry](char *buf, size_t n) -> int64_t { return zip_fread(entry.stream(), buf, n); });
  if (!lines.init(rd->cp, rd->bom != 0)) return reply(p, 0);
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
    }
    return more;
  };
  auto refill = [&] {
    while (more && !handle.ahead.full())
      handle.ahead.push_in_place([&](Prepared &slot) { return produce(slot.text); });
    return more;
  };
  Prepared spare;
  for (int cmd; (cmd = fill_and_wait(p, refill)) != ZIP_CMD_CLOSE;) {
    if (cmd != ZIP_CMD_READ_LINE) {
      reply(p, 0);
      continue;
    }
    // The caller is waiting, so the worker may take from the ring itself.
    wchar16_t *line = nullptr;
    if (!handle.ahead.pop_in_place([&](Prepared &slot) { line = take_line(slot); }) &&
        produce(spare.text))
      line = take_line(spare);
    if (!line) {
      reply(p, 0);
      continue;
    }
    static_cast<zip_rd_t *>(p->io)->buf = line;
    reply(p, 1);
  }
}

}  // namespace kx::zip
