// The memory_block class of the ".Kestrix" module releases its block with its last handle.
external shared class memory_block;

uint8[] contents(const memory_block &in b) {
  uint8[] result(b.size());
  _ptr2array(result, b.ptr());
  return result;
}

int main() {
  int64 live = host_heap_live();
  {
    memory_block fresh(32);
    assert(!fresh.is_null() && fresh.size() == 32, "32 fresh bytes");
    assert(fresh.resize(64) && fresh.size() == 64, "resized");
  }
  assert(host_heap_live() == live, "released at the end of its scope");

  uint8[] bytes = {10, 20, 30};
  {
    memory_block owner;
    assert(owner.is_null(), "a new block holds nothing");
    assert(owner.own(_array2ptr(bytes), 3), "takes over an area");
    uint8[] got = contents(owner);
    assert(got.length() == 3 && got[0] == 10 && got[2] == 30, "contents");

    memory_block viewer;
    assert(viewer.refer(owner.ptr(), 2), "a view of the same bytes");
    assert(viewer.size() == 2 && !viewer.resize(8), "a view is never resized");
    viewer.release();
    assert(viewer.is_null(), "released");
    assert(contents(owner)[1] == 20, "the owner's bytes survive the view");

    pointer_t raw = owner.detach();
    assert(owner.is_null() && _mem_size(raw) == 3, "handed over");
    _mem_free(raw);
  }
  assert(host_heap_live() == live, "nothing lost");
  return 0;
}
