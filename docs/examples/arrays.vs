// Script arrays to raw memory and back, bit for bit.
int main() {
  double[] values = {1.5, -2.25, 1e300};
  pointer_t area = _array2ptr(values);  // 24 bytes on the host heap, ours to release
  double[] copy(values.length());       // sized first: exactly that many values are read
  _ptr2array(copy, area);
  for (uint i = 0; i < values.length(); ++i) assert(copy[i] == values[i], "same value");
  _mem_free(_mem_alloc_h(pointer_t(), area, 1));  // a block takes the area over and releases it
  return 0;
}
