// A memory block that releases itself with its last handle. Other modules use it by declaring
// `external shared class memory_block;` themselves.
//   external shared class memory_block;
shared class memory_block {
  private pointer_t block;

  // an empty block
  memory_block() {}
  // n fresh bytes owned by the block; an empty block when they cannot be had
  memory_block(size_t n) { block = _mem_alloc_h(pointer_t(), pointer_t(), n); }
  ~memory_block() { release(); }

  // true while the block holds nothing
  bool is_null() const { return block.is_null(); }
  // the block's handle, for the _mem_ functions
  pointer_t handle() const { return block; }
  // the address of its first byte
  pointer_t ptr() const { return _mem_ptr(block); }
  // its size in bytes
  size_t size() const { return _mem_size(block); }

  // Takes over a host-heap area, such as one from _array2ptr; false leaves the area the caller's.
  bool own(pointer_t data, size_t n) {
    release();
    block = _mem_alloc_h(pointer_t(), data, n);
    return !block.is_null();
  }
  // A block over bytes that stay someone else's.
  bool refer(pointer_t data, size_t n) {
    release();
    block = _mem_alloc_s(pointer_t(), data, n);
    return !block.is_null();
  }
  // a block over the memory area another module published under key; false when none is
  bool open(uint key) {
    release();
    block = _mem_open(key);
    return !block.is_null();
  }
  // grows or shrinks a block it owns, keeping its bytes; false leaves it as it was
  bool resize(size_t n) { return _mem_realloc_h(block, n) != 0; }

  // Hands the block over; the caller then releases it with _mem_free.
  pointer_t detach() {
    pointer_t b = block;
    block = pointer_t();
    return b;
  }
  // lets go of the block now (also done by the last handle's end)
  void release() {
    if (!block.is_null()) _mem_free(block);
    block = pointer_t();
  }
}
