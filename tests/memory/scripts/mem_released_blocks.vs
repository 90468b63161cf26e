// A block released with _mem_free is refused by every block function afterwards (EFAULT),
// instead of its record being freed twice or read after release.

const int EFAULT = 14;

// The ways of making a block; each returns a fresh one.
pointer_t owning() { return _mem_alloc_h(pointer_t(), pointer_t(), 16); }
pointer_t static_over(pointer_t data) { return _mem_alloc_s(pointer_t(), data, 8); }

int main() {
  int64 live = host_heap_live();
  pointer_t backing = _mem_alloc_h(pointer_t(), pointer_t(), 8);
  pointer_t[] blocks = {owning(), static_over(_mem_ptr(backing)), owning()};
  for (uint i = 0; i < blocks.length(); ++i) {
    pointer_t b = blocks[i];
    assert(!b.is_null(), "block " + i + " made");
    set_errno(0);
    _mem_free(b);
    assert(get_errno() == 0, "block " + i + ": the first release is no error");
    int64 after_first = host_heap_live();

    _mem_free(b);  // used to free the record again
    assert(get_errno() == EFAULT, "block " + i + ": second release, errno " + get_errno());
    assert(host_heap_live() == after_first, "block " + i + ": nothing released twice");

    set_errno(0);
    assert(_mem_size(b) == 0 && get_errno() == EFAULT, "block " + i + ": size of a released block");
    set_errno(0);
    assert(_mem_ptr(b).is_null() && get_errno() == EFAULT, "block " + i + ": its data pointer");
    set_errno(0);
    assert(_mem_realloc_h(b, 32) == 0 && get_errno() == EFAULT, "block " + i + ": resizing it");
    set_errno(0);
    assert(_mem_alloc_h(b, pointer_t(), 4).is_null() && get_errno() == EFAULT,
           "block " + i + ": new data for it");
    set_errno(0);
    assert(_mem_alloc_s(b, _mem_ptr(backing), 4).is_null() && get_errno() == EFAULT,
           "block " + i + ": static data for it");
    assert(host_heap_live() == after_first, "block " + i + ": the refusals allocate nothing");
  }

  // A record address handed out again for a new block is live once more.
  for (uint round = 0; round < 8; ++round) {
    pointer_t b = owning();
    set_errno(0);
    assert(_mem_size(b) == 16 && get_errno() == 0, "a new block is not taken for a released one");
    _mem_free(b);
    assert(get_errno() == 0, "and it is released once without an error");
  }

  _mem_free(backing);
  assert(host_heap_live() == live, "every block released");
  return 0;
}
