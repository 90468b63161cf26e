// Every result-of-memory path of the memory blocks and array copies: null results, the block
// passed in released where that is the rule, and no host-heap block lost.

void release_area(pointer_t area) { _mem_free(_mem_alloc_h(pointer_t(), area, 1)); }

uint8[] read(pointer_t data, uint n) {
  uint8[] result(n);
  _ptr2array(result, data);
  return result;
}

const uint8[] kBytes = {1, 2, 3, 4, 5, 6, 7, 8};

bool is_bytes(const uint8[] &in a) {
  if (a.length() != kBytes.length()) return false;
  for (uint i = 0; i < a.length(); ++i) {
    if (a[i] != kBytes[i]) return false;
  }
  return true;
}

int main() {
  int64 live = host_heap_live();

  // New block: the record cannot be had, or the data cannot.
  for (int n = 1; n <= 2; ++n) {
    host_heap_fail_after(n);
    pointer_t b = _mem_alloc_h(pointer_t(), pointer_t(), 64);
    host_heap_fail_after(-1);
    assert(b.is_null(), "_mem_alloc_h without memory");
    assert(host_heap_live() == live, "failed _mem_alloc_h leaves nothing");
  }

  // Owning block passed in: its old data and the block itself are released.
  pointer_t owner = _mem_alloc_h(pointer_t(), pointer_t(), 64);
  host_heap_fail_after(1);
  pointer_t r = _mem_alloc_h(owner, pointer_t(), 128);
  host_heap_fail_after(-1);
  assert(r.is_null(), "null result");
  assert(host_heap_live() == live, "block and its old data released");

  // Static block passed in: the block is released, the foreign data is not.
  pointer_t area = _array2ptr(kBytes);
  pointer_t foreign = _mem_alloc_s(pointer_t(), area, 8);
  host_heap_fail_after(1);
  r = _mem_alloc_h(foreign, pointer_t(), 128);
  host_heap_fail_after(-1);
  assert(r.is_null(), "null result");
  assert(host_heap_live() == live + 1, "only the foreign area is left");
  assert(is_bytes(read(area, 8)), "foreign data untouched");

  // Data handed in is not taken over when the block record cannot be had.
  host_heap_fail_after(1);
  r = _mem_alloc_h(pointer_t(), area, 8);
  host_heap_fail_after(-1);
  assert(r.is_null(), "no record");
  assert(is_bytes(read(area, 8)), "data still the caller's");

  // Static block record.
  host_heap_fail_after(1);
  r = _mem_alloc_s(pointer_t(), area, 8);
  host_heap_fail_after(-1);
  assert(r.is_null(), "_mem_alloc_s without memory");
  assert(host_heap_live() == live + 1, "nothing new");

  // Resizing: 0 and the block unchanged.
  pointer_t block = _mem_alloc_h(pointer_t(), area, 8);
  host_heap_fail_after(1);
  int grown = _mem_realloc_h(block, 1 << 20);
  host_heap_fail_after(-1);
  assert(grown == 0, "_mem_realloc_h without memory");
  assert(_mem_ptr(block) == area && _mem_size(block) == 8, "block unchanged");
  assert(is_bytes(read(area, 8)), "content unchanged");
  _mem_free(block);
  assert(host_heap_live() == live, "nothing lost");

  // Array copies into new areas.
  double[] values = {1, 2, 3};
  host_heap_fail_after(1);
  pointer_t copy = _array2ptr(kBytes);
  pointer_t copy8 = _array2ptr(values);
  pointer_t wide = _array2ptrl(values);
  host_heap_fail_after(-1);
  assert(copy.is_null() && copy8.is_null() && wide.is_null(), "array copies without memory");
  assert(host_heap_live() == live, "nothing lost");
  return 0;
}
