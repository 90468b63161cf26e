#include "entry_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kx::zip {

int64_t read_entry_bytes(EntryStream &f, const zip_rd_t &rd, int &error) {
  error = 0;
  if (rd.size < 0) {
    error = EINVAL;
    return -1;
  }
  int64_t got;
  if (rd.buf) {
    got = f.read(static_cast<char *>(rd.buf), static_cast<size_t>(rd.size));
  } else {
    char sink[16384];
    int64_t total = 0;
    got = 0;
    while (total < rd.size) {
      got = f.read(sink, static_cast<size_t>(std::min<int64_t>(rd.size - total, sizeof sink)));
      if (got <= 0) break;
      total += got;
    }
    if (got >= 0) got = total;
  }
  if (got < 0) error = f.error();
  return got;
}

wchar16_t *wide_copy(std::u16string_view s) {
  auto *p = static_cast<wchar16_t *>(std::malloc((s.size() + 1) * sizeof(wchar16_t)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(wchar16_t));
  p[s.size()] = 0;
  return p;
}

wchar16_t *next_line(Handle &h, bool *no_memory) {
  const Prepared &block = h.lines_in;
  if (h.line_at >= block.ends.size()) return nullptr;
  const size_t from = h.line_at == 0 ? 0 : block.ends[h.line_at - 1];
  const size_t to = block.ends[h.line_at];
  wchar16_t *line = wide_copy(std::u16string_view(block.text).substr(from, to - from));
  if (!line) {
    *no_memory = true;
    return nullptr;
  }
  ++h.line_at;
  return line;
}

}  // namespace kx::zip
