// Small pieces shared by the workers: reading entry bytes and handing out wide copies.
#pragma once

#include <cstdint>
#include <string_view>

#include "entry_stream.h"
#include "kx_platform.h"
#include "lookahead.h"
#include "zip_handle.h"

namespace kx::zip {

// Reads at most rd.size bytes into rd.buf, or skips and counts them when rd.buf is null.
// Returns the count (0 at the end of the entry), or -1 on a damaged entry (the stream's error
// tells) or a bad size (EINVAL in error).
int64_t read_entry_bytes(EntryStream &f, const zip_rd_t &rd, int &error);

// A zero-terminated copy on this library's heap (released with free); null without memory.
wchar16_t *wide_copy(std::u16string_view s);

// The next line of the caller's block as a copy (see Prepared), null when the block has no
// more lines or memory runs out (then *no_memory is set).
wchar16_t *next_line(Handle &h, bool *no_memory);

}  // namespace kx::zip
