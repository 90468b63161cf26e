// The caller's side of a line writer: lines are encoded on the caller's thread into a block,
// and a full block goes to the worker, which compresses it while the caller fills the next.
// A line's write reports its length, not its outcome, so the caller waits for the worker only
// when it has filled a block before the worker finished the one before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "line_encoder.h"

namespace kx::zip {

// A block in flight: what the worker appends, with its CRC-32 taken on the caller's thread.
struct LineBlock {
  const char *data = nullptr;
  size_t size = 0;
  uint32_t crc = 0;
};

class LineBatch {
 public:
  static constexpr size_t kBlock = 256 * 1024;

  // False for a code page the platform does not know. The block starts with the code page's
  // byte-order mark.
  bool init(int cp);
  // Adds the line and a CR LF; false, with nothing added, when the code page cannot hold it.
  bool add(std::u16string_view line);
  bool full() const { return filling_.size() >= kBlock; }
  bool empty() const { return filling_.empty(); }
  // The filled bytes become the block in flight (the previous one must be done with) and a
  // new block starts.
  const LineBlock *seal();

 private:
  LineEncoder encoder_;
  std::string line_end_;
  std::string filling_, sent_;
  LineBlock block_;
};

}  // namespace kx::zip
