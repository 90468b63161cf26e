// _mem_open over the areas that the preloaded module published.

uint8[] bytes_of(pointer_t block) {
  uint8[] result(_mem_size(block));
  _ptr2array(result, _mem_ptr(block));
  return result;
}

bool same(const uint8[] &in a, const uint8[] &in b) {
  if (a.length() != b.length()) return false;
  for (uint i = 0; i < a.length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

int main() {
  int64 live = host_heap_live();

  // A key in both groups is found in the earlier one; a text area of size 0 counts its NUL.
  pointer_t hello = _mem_open(7);
  assert(!hello.is_null(), "key 7 opens");
  assert(_mem_size(hello) == 6, "text area: length plus one");
  assert(same(bytes_of(hello), {104, 101, 108, 108, 111, 0}), "first group's area");

  // Releasing an opened block leaves the published area as it was.
  pointer_t area = _mem_ptr(hello);
  _mem_free(hello);
  pointer_t again = _mem_open(7);
  assert(_mem_ptr(again) == area, "the same area is opened again");
  assert(same(bytes_of(again), {104, 101, 108, 108, 111, 0}), "area intact after _mem_free");
  // An opened block never owns its data: resizing it is refused.
  assert(_mem_realloc_h(again, 100) == 0, "opened area is not resized");
  assert(_mem_size(again) == 6 && _mem_ptr(again) == area, "refused resize changes nothing");
  _mem_free(again);

  pointer_t abcd = _mem_open(1);
  assert(same(bytes_of(abcd), {97, 98, 99, 100}), "key 1 with its size");
  pointer_t eight = _mem_open(5);
  assert(same(bytes_of(eight), {1, 2, 3, 4, 5, 6, 7, 8}), "key only in the second group");
  pointer_t empty = _mem_open(1234);
  assert(_mem_size(empty) == 1, "empty text: just its NUL");
  _mem_free(abcd);
  _mem_free(eight);
  _mem_free(empty);

  // The first entry with the key decides, even when it has no data.
  assert(_mem_open(9).is_null(), "area without data");
  assert(_mem_open(0).is_null(), "key 0 names nothing");
  assert(_mem_open(42).is_null(), "unknown key");

  // Out of memory for the block record: null and nothing left behind.
  host_heap_fail_after(1);
  pointer_t failed = _mem_open(1);
  host_heap_fail_after(-1);
  assert(failed.is_null(), "no block without memory");

  assert(host_heap_live() == live, "every block released");
  return 0;
}
