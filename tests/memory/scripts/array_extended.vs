// _array2ptrl and _ptr2arrayl: doubles widened into 12-byte x87 slots and back exactly, for
// every kind of double; narrowing rounds to nearest and ignores the two pad bytes.

pointer_t[] g_areas;
pointer_t keep(pointer_t p) {
  g_areas.insertLast(p);
  return p;
}

double[] doubles_of(const uint64[] &in bits) {
  double[] d(bits.length());
  _ptr2array(d, keep(_array2ptr(bits)));
  return d;
}

uint64[] bits_of(const double[] &in d) {
  uint64[] b(d.length());
  _ptr2array(b, keep(_array2ptr(d)));
  return b;
}

// Doubles of every kind: zeros, subnormals, normals, extremes, infinities, NaN payloads.
uint64[] test_bits() {
  uint64[] b = {0, 0x8000000000000000, 1, 0x8000000000000001, 0x000fffffffffffff,
                0x0010000000000000, 0x3ff0000000000000, 0xbff0000000000001, 0x7fefffffffffffff,
                0xffefffffffffffff, 0x7ff0000000000000, 0xfff0000000000000, 0x7ff8000000000000,
                0x7ff0000000000001, 0xfff4000000000abc, 0x7fffffffffffffff, 0x400921fb54442d18};
  uint fixed = b.length();
  b.resize(fixed + 3 * 30000);
  uint64 x = 0x243f6a8885a308d3;
  for (uint i = fixed; i < b.length(); i += 3) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b[i] = x;                                                  // anything
    b[i + 1] = x & 0x800fffffffffffff;                         // subnormal
    b[i + 2] = (x & 0x800fffffffffffff) | 0x7ff0000000000000;  // NaN or infinity
  }
  return b;
}

void round_trip() {
  uint64[] bits = test_bits();
  double[] d = doubles_of(bits);
  pointer_t slots = keep(_array2ptrl(d));
  double[] back(d.length());
  _ptr2arrayl(back, slots);
  uint64[] got = bits_of(back);
  for (uint i = 0; i < bits.length(); ++i) {
    if (got[i] != bits[i]) assert(false, "round trip of element " + i);
  }
}

// 1.0 is 0x3fff:8000000000000000 in a slot of 12 bytes.
void slot_layout() {
  double[] d = {1.0, -2.0};
  uint8[] bytes(24);
  _ptr2array(bytes, keep(_array2ptrl(d)));
  uint8[] one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f};
  uint8[] minus_two = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xc0};
  for (uint i = 0; i < 10; ++i) {
    assert(bytes[i] == one[i], "1.0 byte " + i);
    assert(bytes[12 + i] == minus_two[i], "-2.0 byte " + i);
  }
}

// Hand-made slots: values that need rounding, overflow, and pad bytes full of junk.
void narrowing() {
  uint8[] slots = {
      0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f, 0xff, 0xff,  // 1 + 2^-53: tie, stays 1
      0x00, 0x0c, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f, 0x12, 0x34,  // 1 + 3*2^-53: tie, rounds up
      0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xff, 0x3f, 0xaa, 0x55,  // just above the tie: up
      0, 0, 0, 0, 0, 0, 0, 0x80, 0xff, 0x43, 0, 0,              // 2^1024 overflows
      0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xbc, 0, 0,              // -2^-1023: subnormal
      0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00, 0, 0};             // 2^-16382: underflows to 0
  uint64[] expected = {0x3ff0000000000000, 0x3ff0000000000002, 0x3ff0000000000001,
                       0x7ff0000000000000, 0x8008000000000000, 0};
  double[] d(expected.length());
  _ptr2arrayl(d, keep(_array2ptr(slots)));
  uint64[] got = bits_of(d);
  for (uint i = 0; i < expected.length(); ++i) assert(got[i] == expected[i], "slot " + i);
}

int main() {
  int64 live = host_heap_live();
  round_trip();
  slot_layout();
  narrowing();
  for (uint i = 0; i < g_areas.length(); ++i) _mem_free(_mem_alloc_h(pointer_t(), g_areas[i], 1));
  g_areas.resize(0);
  assert(host_heap_live() == live, "every area released");
  return 0;
}
