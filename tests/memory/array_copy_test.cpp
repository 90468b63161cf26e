// Array copies against host arrays of different layouts: elements back to back, elements with
// gaps between them, and back-to-back segments that lie apart. Only the two table-1 slots that
// the copies may use are filled in.
#include "array_copy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

using kx::memory::copy_extended_from_array;
using kx::memory::copy_extended_to_array;
using kx::memory::copy_from_array;
using kx::memory::copy_to_array;
using kx::memory::kExtendedSlot;

constexpr unsigned char kGapByte = 0xa5;

enum class Layout { kBackToBack, kGaps, kSegments };

// A host array whose element addresses come from a table; bytes between elements hold a marker
// that must survive every copy into the array.
class FakeArray {
 public:
  FakeArray(uint32_t count, std::size_t width, Layout layout) : width_(width) {
    const std::size_t segment = 1000;  // elements per segment, not a multiple of anything
    storage_.assign(count * width * 2 + 64 * width, kGapByte);
    std::size_t offset = 0;
    for (uint32_t i = 0; i < count; ++i) {
      if (layout == Layout::kSegments && i > 0 && i % segment == 0) offset += 3 * width;
      slots_.push_back(storage_.data() + offset);
      offset += layout == Layout::kGaps ? 2 * width : width;
    }
  }
  velloc_array *handle() { return reinterpret_cast<velloc_array *>(this); }
  unsigned char *at(uint32_t i) { return i < slots_.size() && i != null_at_ ? slots_[i] : nullptr; }
  uint32_t size() const { return static_cast<uint32_t>(slots_.size()); }
  void give_no_address_for(uint32_t i) { null_at_ = i; }

  // The element bytes in order, and whether every byte outside the elements kept its marker.
  std::vector<unsigned char> elements() const {
    std::vector<unsigned char> out;
    for (unsigned char *p : slots_) out.insert(out.end(), p, p + width_);
    return out;
  }
  bool gaps_untouched() const {
    std::vector<bool> used(storage_.size());
    for (unsigned char *p : slots_) {
      for (std::size_t k = 0; k < width_; ++k) used[p - storage_.data() + k] = true;
    }
    for (std::size_t k = 0; k < storage_.size(); ++k) {
      if (!used[k] && storage_[k] != kGapByte) return false;
    }
    return true;
  }
  void fill(const std::vector<unsigned char> &bytes) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
      std::memcpy(slots_[i], &bytes[i * width_], width_);
  }

 private:
  std::size_t width_;
  std::vector<unsigned char> storage_;
  std::vector<unsigned char *> slots_;
  uint32_t null_at_ = UINT32_MAX;
};

uint32_t KX_STDCALL fake_size(velloc_array *a) { return reinterpret_cast<FakeArray *>(a)->size(); }
void *KX_STDCALL fake_at(velloc_array *a, uint32_t i) {
  return reinterpret_cast<FakeArray *>(a)->at(i);
}

VellocTable1_t fake_host() {
  VellocTable1_t t{};
  t.array_size = fake_size;
  t.array_at = fake_at;
  return t;
}

std::vector<unsigned char> random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<unsigned char> out(n);
  for (auto &b : out) b = static_cast<unsigned char>(rng());
  return out;
}

struct HostArea {
  void operator()(void *p) const { Velloc_free(p); }
};
using Area = std::unique_ptr<unsigned char, HostArea>;

struct Shape {
  uint32_t count;
  std::size_t width;
  Layout layout;
};
// Counts around the lookup run of 4096 elements and around the 1000-element segments.
const Shape kShapes[] = {
    {1, 1, Layout::kBackToBack},     {4095, 1, Layout::kBackToBack}, {4097, 2, Layout::kBackToBack},
    {10000, 8, Layout::kBackToBack}, {3, 4, Layout::kGaps},          {5000, 8, Layout::kGaps},
    {8193, 1, Layout::kSegments},    {2500, 4, Layout::kSegments},   {1000, 2, Layout::kSegments},
};

TEST(ArrayCopy, EveryLayoutRoundTripsBitForBit) {
  const VellocTable1_t host = fake_host();
  for (const Shape &s : kShapes) {
    SCOPED_TRACE(testing::Message()
                 << s.count << " x " << s.width << " layout " << static_cast<int>(s.layout));
    const auto source = random_bytes(s.count * s.width, s.count);
    FakeArray into(s.count, s.width, s.layout);
    copy_to_array(host, into.handle(), source.data(), s.width);
    EXPECT_EQ(into.elements(), source);
    EXPECT_TRUE(into.gaps_untouched());

    Area area(static_cast<unsigned char *>(copy_from_array(host, into.handle(), s.width)));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(area.get()) % 16, 0u);
    EXPECT_EQ(std::vector<unsigned char>(area.get(), area.get() + source.size()), source);
  }
}

TEST(ArrayCopy, EmptyArrayOrNullSourceReadsNothing) {
  const VellocTable1_t host = fake_host();
  FakeArray empty(0, 4, Layout::kBackToBack);
  copy_to_array(host, empty.handle(), nullptr, 4);  // must not look at the source
  Area area(static_cast<unsigned char *>(copy_from_array(host, empty.handle(), 4)));
  EXPECT_NE(area, nullptr);  // what the host allocator gives for 0 bytes

  FakeArray some(10, 4, Layout::kBackToBack);
  const auto before = some.elements();
  copy_to_array(host, some.handle(), nullptr, 4);
  EXPECT_EQ(some.elements(), before);
}

TEST(ArrayCopy, MissingElementAddressStopsWithoutWritingOrLeaking) {
  const VellocTable1_t host = fake_host();
  for (Layout layout : {Layout::kBackToBack, Layout::kGaps}) {
    FakeArray array(5000, 8, layout);
    array.give_no_address_for(4999);  // the end of a lookup run
    EXPECT_EQ(copy_from_array(host, array.handle(), 8), nullptr);
    EXPECT_EQ(copy_extended_from_array(host, array.handle()), nullptr);
    const auto source = random_bytes(5000 * 8, 3);
    copy_to_array(host, array.handle(), source.data(), 8);  // must not write through null
    EXPECT_TRUE(array.gaps_untouched());
  }
}

// Extended slots: the two pad bytes are never read, values round trip exactly.
TEST(ArrayCopy, ExtendedSlotsRoundTripAndIgnoreThePad) {
  const VellocTable1_t host = fake_host();
  for (Layout layout : {Layout::kBackToBack, Layout::kGaps, Layout::kSegments}) {
    const uint32_t count = 6000;
    auto source = random_bytes(count * 8, 9);
    FakeArray doubles(count, 8, layout);
    doubles.fill(source);
    Area slots(static_cast<unsigned char *>(copy_extended_from_array(host, doubles.handle())));
    ASSERT_NE(slots, nullptr);
    for (uint32_t i = 0; i < count; ++i) {
      slots.get()[i * kExtendedSlot + 10] = 0xff;
      slots.get()[i * kExtendedSlot + 11] = 0x7f;
    }
    FakeArray back(count, 8, layout);
    copy_extended_to_array(host, back.handle(), slots.get());
    EXPECT_EQ(back.elements(), source);
    EXPECT_TRUE(back.gaps_untouched());
  }
}

TEST(ArrayCopy, ExtendedSlotHoldsTheX87Value) {
  const VellocTable1_t host = fake_host();
  FakeArray one(2, 8, Layout::kBackToBack);
  const double values[] = {1.0, -0.5};
  std::vector<unsigned char> bytes(sizeof values);
  std::memcpy(bytes.data(), values, sizeof values);
  one.fill(bytes);
  Area slots(static_cast<unsigned char *>(copy_extended_from_array(host, one.handle())));
  ASSERT_NE(slots, nullptr);
  const unsigned char one_x87[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f};
  const unsigned char minus_half_x87[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xfe, 0xbf};
  EXPECT_EQ(std::memcmp(slots.get(), one_x87, 10), 0);
  EXPECT_EQ(std::memcmp(slots.get() + 12, minus_half_x87, 10), 0);
}

}  // namespace
