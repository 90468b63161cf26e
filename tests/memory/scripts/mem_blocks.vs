// Memory blocks: owning and static blocks, replacing data, resizing, the size rule and sizes
// beyond the 32-bit size field. Every case checks that host-heap blocks are not lost.

// A host-heap area holding the bytes; released by taking it into a block and freeing that.
pointer_t area_of(const uint8[] &in bytes) { return _array2ptr(bytes); }
void release_area(pointer_t area) { _mem_free(_mem_alloc_h(pointer_t(), area, 1)); }

uint8[] read(pointer_t data, uint n) {
  uint8[] result(n);
  _ptr2array(result, data);
  return result;
}

bool same(const uint8[] &in a, const uint8[] &in b) {
  if (a.length() != b.length()) return false;
  for (uint i = 0; i < a.length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

const uint8[] kText = {104, 105, 33, 0};  // "hi!"
const size_t kTooBig = 0x100000000;      // one more than the size field holds

void static_block_over_text() {
  int64 live = host_heap_live();
  pointer_t text = area_of(kText);
  pointer_t block = _mem_alloc_s(pointer_t(), text, 0);
  assert(!block.is_null(), "static block");
  assert(_mem_ptr(block) == text, "static block refers to the text");
  assert(_mem_size(block) == 4, "size rule: length plus one");
  _mem_free(block);
  assert(same(read(text, 4), kText), "text untouched after freeing its static block");
  assert(host_heap_live() == live + 1, "only the text is left");
  release_area(text);
  assert(host_heap_live() == live, "text released");
}

void owning_block_takes_over_data() {
  int64 live = host_heap_live();
  pointer_t text = area_of(kText);
  pointer_t block = _mem_alloc_h(pointer_t(), text, 0);
  assert(_mem_ptr(block) == text && _mem_size(block) == 4, "owning block over the text");
  _mem_free(block);
  assert(host_heap_live() == live, "the block released the data it took over");
}

void alloc_h_on_static_block_keeps_foreign_data() {
  int64 live = host_heap_live();
  pointer_t text = area_of(kText);
  pointer_t block = _mem_alloc_s(pointer_t(), text, 2);
  pointer_t same_block = _mem_alloc_h(block, pointer_t(), 16);
  assert(same_block == block, "the block passed in is reused");
  assert(_mem_ptr(block) != text && _mem_size(block) == 16, "fresh data");
  assert(same(read(text, 4), kText), "foreign data not released");
  assert(_mem_realloc_h(block, 32) == 1, "the block now owns its data");
  _mem_free(block);
  release_area(text);
  assert(host_heap_live() == live, "nothing lost");
}

void alloc_h_replaces_owned_data() {
  int64 live = host_heap_live();
  pointer_t block = _mem_alloc_h(pointer_t(), pointer_t(), 8);
  assert(_mem_size(block) == 8, "8 fresh bytes");
  assert(_mem_alloc_h(block, pointer_t(), 24) == block, "replaced in place");
  assert(_mem_size(block) == 24, "24 fresh bytes");
  assert(host_heap_live() == live + 2, "old data released: record and one data block");
  // Handing a block its own data again must not release it.
  assert(_mem_alloc_h(block, _mem_ptr(block), 24) == block, "own data again");
  pointer_t text = area_of(kText);
  assert(_mem_alloc_h(block, text, 0) == block && _mem_size(block) == 4, "takes over a text");
  assert(host_heap_live() == live + 2, "old data released on taking over new data");
  _mem_free(block);
  assert(host_heap_live() == live, "nothing lost");
}

void static_over_own_data_does_not_free_it() {
  int64 live = host_heap_live();
  pointer_t block = _mem_alloc_h(pointer_t(), area_of(kText), 4);
  pointer_t data = _mem_ptr(block);
  assert(_mem_alloc_s(block, data, 4) == block, "static over what it owned");
  assert(same(read(data, 4), kText), "data still readable");
  assert(_mem_realloc_h(block, 8) == 0, "no longer owned");
  assert(_mem_alloc_h(block, data, 4) == block, "owned again");
  _mem_free(block);
  assert(host_heap_live() == live, "nothing lost");
}

void resizing() {
  int64 live = host_heap_live();
  pointer_t block = _mem_alloc_h(pointer_t(), area_of(kText), 4);
  assert(_mem_realloc_h(block, 4096) == 1, "grows");
  assert(_mem_size(block) == 4096, "new size");
  assert(same(read(_mem_ptr(block), 4), kText), "content kept when growing");
  assert(_mem_realloc_h(block, 2) == 1 && _mem_size(block) == 2, "shrinks");
  assert(_mem_realloc_h(block, 0) == 1 && _mem_size(block) == 0, "to nothing");
  assert(!_mem_ptr(block).is_null(), "an empty owning block keeps data to grow from");
  assert(_mem_realloc_h(block, 3) == 1 && _mem_size(block) == 3, "grows again");
  assert(_mem_realloc_h(pointer_t(), 8) == 0, "null block");

  pointer_t text = area_of(kText);
  pointer_t foreign = _mem_alloc_s(pointer_t(), text, 4);
  assert(_mem_realloc_h(foreign, 64) == 0, "foreign data is never resized");
  assert(_mem_ptr(foreign) == text && _mem_size(foreign) == 4, "static block unchanged");
  _mem_free(foreign);
  _mem_free(block);
  release_area(text);
  assert(host_heap_live() == live, "nothing lost");
}

void empty_blocks_and_null_arguments() {
  int64 live = host_heap_live();
  pointer_t block = _mem_alloc_h(pointer_t(), pointer_t(), 0);
  assert(!block.is_null() && _mem_size(block) == 0, "an empty owning block");
  _mem_free(block);
  assert(_mem_ptr(pointer_t()).is_null(), "_mem_ptr of null");
  assert(_mem_size(pointer_t()) == 0, "_mem_size of null");
  _mem_free(pointer_t());
  assert(_mem_alloc_s(pointer_t(), pointer_t(), 4).is_null(), "static block needs data");
  pointer_t owner = _mem_alloc_h(pointer_t(), pointer_t(), 4);
  pointer_t data = _mem_ptr(owner);
  assert(_mem_alloc_s(owner, pointer_t(), 4).is_null(), "no data: null");
  assert(_mem_ptr(owner) == data && _mem_size(owner) == 4, "and the block unchanged");
  _mem_free(owner);
  assert(host_heap_live() == live, "nothing lost");
}

// The size field has 32 bits; larger sizes fail instead of being cut short.
void sizes_beyond_the_size_field() {
  int64 live = host_heap_live();
  assert(_mem_alloc_h(pointer_t(), pointer_t(), kTooBig).is_null(), "too big for a new block");
  pointer_t text = area_of(kText);
  assert(_mem_alloc_s(pointer_t(), text, kTooBig).is_null(), "too big for a static block");
  pointer_t block = _mem_alloc_h(pointer_t(), pointer_t(), 8);
  assert(_mem_realloc_h(block, kTooBig) == 0, "too big to resize to");
  assert(_mem_size(block) == 8, "unchanged after a refused resize");
  assert(_mem_alloc_s(block, text, kTooBig).is_null(), "too big: null");
  assert(_mem_size(block) == 8, "and the block unchanged");
  // Like any failure of _mem_alloc_h, the block passed in is gone, and its data with it.
  assert(_mem_alloc_h(block, pointer_t(), kTooBig).is_null(), "too big: null");
  release_area(text);
  assert(host_heap_live() == live, "nothing lost");
}

int main() {
  static_block_over_text();
  owning_block_takes_over_data();
  alloc_h_on_static_block_keeps_foreign_data();
  alloc_h_replaces_owned_data();
  static_over_own_data_does_not_free_it();
  resizing();
  empty_blocks_and_null_arguments();
  sizes_beyond_the_size_field();
  return 0;
}
