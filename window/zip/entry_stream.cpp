#include "entry_stream.h"

#include <bzlib.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "file_bytes.h"

namespace kx::zip {

// Result of one decoding step.
enum class Step { kMore, kEnd, kDamaged, kNoMemory };

class EntryStream::Decoder {
 public:
  virtual ~Decoder() = default;
  virtual bool init() = 0;
  // Decodes from in[*used...] into out; used and made are advanced.
  virtual Step step(const unsigned char *in, size_t in_n, size_t &used, char *out, size_t out_n,
                    size_t &made) = 0;
};

namespace {

constexpr size_t kInputChunk = 64 * 1024;
constexpr unsigned kChunkMax = UINT_MAX / 2;  // what one call of a decoder takes at most

class DeflateDecoder : public EntryStream::Decoder {
 public:
  ~DeflateDecoder() override {
    if (ready_) inflateEnd(&z_);
  }
  bool init() override { return ready_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
  Step step(const unsigned char *in, size_t in_n, size_t &used, char *out, size_t out_n,
            size_t &made) override {
    z_.next_in = const_cast<unsigned char *>(in);
    z_.avail_in = static_cast<uInt>(std::min<size_t>(in_n, kChunkMax));
    z_.next_out = reinterpret_cast<unsigned char *>(out);
    z_.avail_out = static_cast<uInt>(std::min<size_t>(out_n, kChunkMax));
    const uInt in_before = z_.avail_in, out_before = z_.avail_out;
    const int rc = inflate(&z_, Z_NO_FLUSH);
    used = in_before - z_.avail_in;
    made = out_before - z_.avail_out;
    switch (rc) {
      case Z_STREAM_END:
        return Step::kEnd;
      case Z_OK:
      case Z_BUF_ERROR:  // no progress possible: the caller sees nothing used or made
        return Step::kMore;
      case Z_MEM_ERROR:
        return Step::kNoMemory;
      default:
        return Step::kDamaged;
    }
  }

 private:
  z_stream z_{};
  bool ready_ = false;
};

class Bzip2Decoder : public EntryStream::Decoder {
 public:
  ~Bzip2Decoder() override {
    if (ready_) BZ2_bzDecompressEnd(&bz_);
  }
  bool init() override { return ready_ = BZ2_bzDecompressInit(&bz_, 0, 0) == BZ_OK; }
  Step step(const unsigned char *in, size_t in_n, size_t &used, char *out, size_t out_n,
            size_t &made) override {
    bz_.next_in = reinterpret_cast<char *>(const_cast<unsigned char *>(in));
    bz_.avail_in = static_cast<unsigned>(std::min<size_t>(in_n, kChunkMax));
    bz_.next_out = out;
    bz_.avail_out = static_cast<unsigned>(std::min<size_t>(out_n, kChunkMax));
    const unsigned in_before = bz_.avail_in, out_before = bz_.avail_out;
    const int rc = BZ2_bzDecompress(&bz_);
    used = in_before - bz_.avail_in;
    made = out_before - bz_.avail_out;
    switch (rc) {
      case BZ_STREAM_END:
        return Step::kEnd;
      case BZ_OK:
        return Step::kMore;
      case BZ_MEM_ERROR:
        return Step::kNoMemory;
      default:
        return Step::kDamaged;
    }
  }

 private:
  bz_stream bz_{};
  bool ready_ = false;
};

constexpr uint16_t kStored = 0, kDeflate = 8, kBzip2 = 12;

}  // namespace

EntryStream::EntryStream() = default;
EntryStream::~EntryStream() = default;

int64_t EntryStream::fail(int err) {
  if (error_ == 0) error_ = err;
  decoder_.reset();
  return -1;
}

bool EntryStream::refuse(int err) {
  fail(err);
  return false;
}

bool EntryStream::open(int fd, const CentralDirectory &dir, const DirectoryEntry &entry) {
  fd_ = fd;
  if (entry.flags & 0x0001) return refuse(ENOTSUP);  // encrypted
  // An empty entry has nothing to decode, whatever its method.
  const bool empty = entry.compressed == 0 && entry.length == 0;
  if (!empty && entry.method == kDeflate) {
    decoder_ = std::unique_ptr<Decoder>(new (std::nothrow) DeflateDecoder);
    if (!decoder_ || !decoder_->init()) return refuse(ENOMEM);
  } else if (!empty && entry.method == kBzip2) {
    decoder_ = std::unique_ptr<Decoder>(new (std::nothrow) Bzip2Decoder);
    if (!decoder_ || !decoder_->init()) return refuse(ENOMEM);
  } else if (!empty && entry.method != kStored) {
    return refuse(ENOTSUP);
  }
  // The local header gives only where the data starts; sizes and CRC come from the directory.
  unsigned char local[30];
  const uint64_t limit = dir.data_end();
  if (entry.local_offset > limit || limit - entry.local_offset < sizeof local ||
      !read_at(fd, local, sizeof local, entry.local_offset) ||
      std::memcmp(local, "PK\x03\x04", 4) != 0)
    return refuse(EIO);
  const uint64_t data = entry.local_offset + sizeof local + le16(local + 26) + le16(local + 28);
  if (data > limit || limit - data < entry.compressed) return refuse(EIO);
  in_pos_ = data;
  in_left_ = entry.compressed;
  out_left_ = entry.length;
  expected_crc_ = entry.crc;
  // A stored entry is its data: sizes that differ tell of damage.
  if (!decoder_ && entry.compressed != entry.length) return refuse(EIO);
  return true;
}

bool EntryStream::refill() {
  if (in_at_ < in_end_ || in_left_ == 0) return true;
  if (in_.empty()) {
    try {
      in_.resize(static_cast<size_t>(std::min<uint64_t>(in_left_, kInputChunk)));
    } catch (const std::bad_alloc &) {
      return refuse(ENOMEM);
    }
  }
  const size_t n = static_cast<size_t>(std::min<uint64_t>(in_left_, in_.size()));
  if (!read_at(fd_, in_.data(), n, in_pos_)) return refuse(EIO);
  in_pos_ += n;
  in_left_ -= n;
  in_at_ = 0;
  in_end_ = n;
  return true;
}

bool EntryStream::finish() {
  finished_ = true;
  if (decoder_ && !decoded_end_) {
    // All the entry's bytes are out: its compressed data must end here, without more output.
    for (;;) {
      if (!refill()) return false;
      char extra;
      size_t used = 0, made = 0;
      const Step s = decoder_->step(in_.data() + in_at_, in_end_ - in_at_, used, &extra, 1, made);
      in_at_ += used;
      if (made > 0 || s == Step::kDamaged) return refuse(EIO);
      if (s == Step::kNoMemory) return refuse(ENOMEM);
      if (s == Step::kEnd) break;
      // Every compressed byte used without an end marker: as other readers do, the entry
      // stands when its size and CRC-32 agree.
      if (used == 0 && in_at_ == in_end_ && in_left_ == 0) break;
    }
  }
  if (crc_ != expected_crc_) return refuse(EIO);
  return true;
}

int64_t EntryStream::read(char *buf, size_t n) {
  if (error_ != 0) return -1;
  if (out_left_ == 0) {
    if (!finished_ && !finish()) return -1;
    return 0;
  }
  const size_t want = static_cast<size_t>(std::min<uint64_t>(n, out_left_));
  size_t got = 0;
  if (!decoder_) {
    // Stored: the data is the entry, byte for byte.
    if (!read_at(fd_, buf, want, in_pos_)) return fail(EIO);
    in_pos_ += want;
    in_left_ -= want;
    got = want;
  } else {
    bool ended = false;
    while (got < want && !ended) {
      if (!refill()) return -1;
      size_t used = 0, made = 0;
      const Step s =
          decoder_->step(in_.data() + in_at_, in_end_ - in_at_, used, buf + got, want - got, made);
      in_at_ += used;
      got += made;
      if (s == Step::kDamaged) return fail(EIO);
      if (s == Step::kNoMemory) return fail(ENOMEM);
      ended = decoded_end_ = s == Step::kEnd;
      // No progress with every compressed byte used: the data is cut short.
      if (!ended && used == 0 && made == 0 && in_at_ == in_end_ && in_left_ == 0) return fail(EIO);
    }
    // The data ended before the entry's size was reached.
    if (ended && got < out_left_) return fail(EIO);
  }
  crc_ = static_cast<uint32_t>(crc32_z(crc_, reinterpret_cast<unsigned char *>(buf), got));
  out_left_ -= got;
  if (out_left_ == 0 && !finish()) return -1;
  return static_cast<int64_t>(got);
}

}  // namespace kx::zip
