#include "array_copy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "x87_extended.h"

namespace kx::memory {

namespace {

constexpr std::size_t kAreaAlignment = 16;

// Elements looked up together. Host arrays keep their elements back to back; a run whose
// first and last element addresses are exactly that far apart is copied in one go, and any
// other run element by element, so a host that lays arrays out otherwise still works.
constexpr uint32_t kRunLength = 4096;

// Calls visit(address, first, count) for runs of elements that lie back to back in memory.
// Returns false if the host gave no address for an element.
template <typename Visit>
bool for_each_run(const VellocTable1_t &host, velloc_array *array, uint32_t count,
                  std::size_t width, Visit visit) {
  for (uint32_t first = 0; first < count;) {
    const uint32_t length = std::min(kRunLength, count - first);
    auto *start = static_cast<unsigned char *>(host.array_at(array, first));
    if (start == nullptr) return false;
    if (length > 1) {
      auto *last = static_cast<unsigned char *>(host.array_at(array, first + length - 1));
      if (last == nullptr) return false;
      const uintptr_t span = reinterpret_cast<uintptr_t>(last) - reinterpret_cast<uintptr_t>(start);
      if (span != (length - 1) * width) {
        visit(start, first, 1);
        for (uint32_t i = first + 1; i < first + length; ++i) {
          auto *element = static_cast<unsigned char *>(host.array_at(array, i));
          if (element == nullptr) return false;
          visit(element, i, 1);
        }
        first += length;
        continue;
      }
    }
    visit(start, first, length);
    first += length;
  }
  return true;
}

// n * width bytes from the host's aligned allocator, or null if that cannot be represented.
void *new_area(uint32_t count, std::size_t width) {
  if (count > SIZE_MAX / width) return nullptr;
  return Velloc_aligned_alloc(count * width, kAreaAlignment);
}

}  // namespace

void copy_to_array(const VellocTable1_t &host, velloc_array *array, const void *source,
                   std::size_t width) {
  const uint32_t count = host.array_size(array);
  if (count == 0 || source == nullptr) return;
  const auto *from = static_cast<const unsigned char *>(source);
  for_each_run(host, array, count, width, [&](unsigned char *to, uint32_t first, uint32_t n) {
    std::memmove(to, from + std::size_t{first} * width, std::size_t{n} * width);
  });
}

void *copy_from_array(const VellocTable1_t &host, velloc_array *array, std::size_t width) {
  const uint32_t count = host.array_size(array);
  auto *area = static_cast<unsigned char *>(new_area(count, width));
  if (area == nullptr) return nullptr;
  const bool complete =
      for_each_run(host, array, count, width, [&](unsigned char *from, uint32_t first, uint32_t n) {
        std::memcpy(area + std::size_t{first} * width, from, std::size_t{n} * width);
      });
  if (!complete) {
    Velloc_free(area);
    return nullptr;
  }
  return area;
}

void copy_extended_to_array(const VellocTable1_t &host, velloc_array *array, const void *source) {
  const uint32_t count = host.array_size(array);
  if (count == 0 || source == nullptr) return;
  const auto *from = static_cast<const unsigned char *>(source);
  for_each_run(host, array, count, sizeof(double),
               [&](unsigned char *to, uint32_t first, uint32_t n) {
                 const unsigned char *slot = from + std::size_t{first} * kExtendedSlot;
                 for (uint32_t i = 0; i < n; ++i, slot += kExtendedSlot) {
                   const double value = x87_to_double(slot);
                   std::memcpy(to + std::size_t{i} * sizeof(double), &value, sizeof(double));
                 }
               });
}

void *copy_extended_from_array(const VellocTable1_t &host, velloc_array *array) {
  const uint32_t count = host.array_size(array);
  auto *area = static_cast<unsigned char *>(new_area(count, kExtendedSlot));
  if (area == nullptr) return nullptr;
  const bool complete = for_each_run(
      host, array, count, sizeof(double), [&](unsigned char *from, uint32_t first, uint32_t n) {
        unsigned char *slot = area + std::size_t{first} * kExtendedSlot;
        for (uint32_t i = 0; i < n; ++i, slot += kExtendedSlot) {
          double value;
          std::memcpy(&value, from + std::size_t{i} * sizeof(double), sizeof(double));
          double_to_x87(value, slot);
        }
      });
  if (!complete) {
    Velloc_free(area);
    return nullptr;
  }
  return area;
}

}  // namespace kx::memory
