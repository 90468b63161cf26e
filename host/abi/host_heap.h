// The host heap, with failure injection for tests of out-of-memory paths.
#pragma once

#include <cstdint>

namespace kx::host {

// From the n-th host allocation on (n >= 1; 1 = the very next one) every allocation fails;
// a negative n switches failures off.
void heap_fail_after(int64_t n);
// Host-heap blocks currently allocated.
int64_t heap_live();

}  // namespace kx::host
