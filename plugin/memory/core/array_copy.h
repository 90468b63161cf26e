// Copies between host arrays and raw memory, reaching the arrays only through host table 1
// (element count and element address).
#pragma once

#include <cstddef>

#include "velloc_host.h"

namespace kx::memory {

// The 12-byte slot of one extended value: the 10 bytes of the x87 value and 2 left alone.
inline constexpr std::size_t kExtendedSlot = 12;

// Fills every element of the array (it keeps its length) from `width`-byte values at `source`.
// A null source reads nothing.
void copy_to_array(const VellocTable1_t &host, velloc_array *array, const void *source,
                   std::size_t width);

// A new area from Velloc_aligned_alloc (alignment 16) holding the elements back to back;
// null when out of memory.
void *copy_from_array(const VellocTable1_t &host, velloc_array *array, std::size_t width);

// The same for a double array and 12-byte extended slots, rounding to nearest on the way in
// and widening exactly on the way out.
void copy_extended_to_array(const VellocTable1_t &host, velloc_array *array, const void *source);
void *copy_extended_from_array(const VellocTable1_t &host, velloc_array *array);

}  // namespace kx::memory
