#include "line_batch.h"

#include <zlib.h>

namespace kx::zip {

bool LineBatch::init(int cp) {
  if (!encoder_.init(cp) || !encoder_.encode(u"\r\n", line_end_)) return false;
  filling_.reserve(kBlock + 4096);
  sent_.reserve(kBlock + 4096);
  filling_.assign(encoder_.bom());
  return true;
}

bool LineBatch::add(std::u16string_view line) {
  if (!encoder_.encode(line, filling_)) return false;
  filling_ += line_end_;
  return true;
}

const LineBlock *LineBatch::seal() {
  filling_.swap(sent_);
  filling_.clear();
  block_.data = sent_.data();
  block_.size = sent_.size();
  block_.crc = static_cast<uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef *>(sent_.data()), sent_.size()));
  return &block_;
}

}  // namespace kx::zip
