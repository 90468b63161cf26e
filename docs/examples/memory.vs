// A memory block that owns 16 bytes, grows to 64 and is released.
int main() {
  pointer_t block = _mem_alloc_h(pointer_t(), pointer_t(), 16);
  assert(!block.is_null() && _mem_size(block) == 16, "16 fresh bytes");
  assert(_mem_realloc_h(block, 64) == 1 && _mem_size(block) == 64, "grown");
  print("data at 0x" + formatUInt(_mem_ptr(block).addr(), "H"));
  _mem_free(block);
  assert(_mem_open(12345).is_null(), "no module published an area under this key");
  return 0;
}
