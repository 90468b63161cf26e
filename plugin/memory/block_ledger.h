// Which block records are live and which were released, so that a second release or a use
// after release is refused instead of corrupting the host heap. A record the plug-in never saw
// (made by another module) is not judged.
#pragma once

namespace kx::block_ledger {

// A record that now holds a block: made here, or handed in by a caller.
void note_live(const void *block);
// Forgets the record as live and remembers it as released.
void note_released(const void *block);
// True for a record released here and not made live again since.
bool is_released(const void *block);

}  // namespace kx::block_ledger
