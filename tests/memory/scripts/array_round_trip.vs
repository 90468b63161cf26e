// _array2ptr and _ptr2array for the ten element types: bytes go through every type and come
// back bit for bit (NaN payloads and -0 in the float types included); empty arrays and
// arrays longer than one lookup run of the plug-in.

void release_area(pointer_t area) { _mem_free(_mem_alloc_h(pointer_t(), area, 1)); }

// Bytes with chosen float and double patterns at the start, then pseudo-random bytes.
uint8[] test_bytes(uint n) {
  uint8[] b(n);
  uint64 x = 0x9e3779b97f4a7c15;
  for (uint i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b[i] = uint8(x >> 24);
  }
  // doubles: -0, a signalling NaN with payload, a quiet NaN with payload, the smallest subnormal
  uint64[] doubles = {0x8000000000000000, 0x7ff0000000000001, 0xfff8123456789abc, 1};
  // floats: -0, a signalling NaN, a quiet negative NaN with payload
  uint32[] floats = {0x80000000, 0x7f800001, 0xffc12345};
  uint8[] head(doubles.length() * 8);
  _ptr2array(head, _keep(_array2ptr(doubles)));
  for (uint i = 0; i < head.length(); ++i) b[i] = head[i];
  uint8[] fhead(floats.length() * 4);
  _ptr2array(fhead, _keep(_array2ptr(floats)));
  for (uint i = 0; i < fhead.length(); ++i) b[32 + i] = fhead[i];
  return b;
}

// Areas made while building the test bytes, released at the end.
pointer_t[] g_areas;
pointer_t _keep(pointer_t p) {
  g_areas.insertLast(p);
  return p;
}

bool same(const uint8[] &in a, const uint8[] &in b) {
  if (a.length() != b.length()) return false;
  for (uint i = 0; i < a.length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The bytes at p, as many as the original.
uint8[] bytes_at(pointer_t p, uint n) {
  uint8[] result(n);
  _ptr2array(result, p);
  return result;
}

// For each type: fill an array from the bytes, copy it result, compare the bytes, and copy the
// area back into a second array, whose copy must again give the same bytes.
bool via_int8(const uint8[] &in b, pointer_t src) {
  int8[] a(b.length()); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  int8[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_uint8(const uint8[] &in b, pointer_t src) {
  uint8[] a(b.length()); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  uint8[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(c, b);
}
bool via_int16(const uint8[] &in b, pointer_t src) {
  int16[] a(b.length() / 2); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  int16[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_uint16(const uint8[] &in b, pointer_t src) {
  uint16[] a(b.length() / 2); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  uint16[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_int32(const uint8[] &in b, pointer_t src) {
  int32[] a(b.length() / 4); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  int32[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_uint32(const uint8[] &in b, pointer_t src) {
  uint32[] a(b.length() / 4); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  uint32[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_float(const uint8[] &in b, pointer_t src) {
  float[] a(b.length() / 4); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  float[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_int64(const uint8[] &in b, pointer_t src) {
  int64[] a(b.length() / 8); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  int64[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_uint64(const uint8[] &in b, pointer_t src) {
  uint64[] a(b.length() / 8); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  uint64[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}
bool via_double(const uint8[] &in b, pointer_t src) {
  double[] a(b.length() / 8); _ptr2array(a, src);
  pointer_t p = _keep(_array2ptr(a));
  double[] c(a.length()); _ptr2array(c, p);
  return same(bytes_at(p, b.length()), b) && same(bytes_at(_keep(_array2ptr(c)), b.length()), b);
}

void round_trips(uint n) {
  uint8[] b = test_bytes(n);
  pointer_t src = _keep(_array2ptr(b));
  assert(via_int8(b, src), "int8");
  assert(via_uint8(b, src), "uint8");
  assert(via_int16(b, src), "int16");
  assert(via_uint16(b, src), "uint16");
  assert(via_int32(b, src), "int32");
  assert(via_uint32(b, src), "uint32");
  assert(via_float(b, src), "float");
  assert(via_int64(b, src), "int64");
  assert(via_uint64(b, src), "uint64");
  assert(via_double(b, src), "double");
}

// Values land where their width says, in the machine's byte order (little-endian here).
void layout() {
  int16[] s = {1, -2};
  assert(same(bytes_at(_keep(_array2ptr(s)), 4), {1, 0, 0xfe, 0xff}), "int16 layout");
  uint32[] u = {0x01020304};
  assert(same(bytes_at(_keep(_array2ptr(u)), 4), {4, 3, 2, 1}), "uint32 layout");
  double[] d = {-0.0};
  uint64[] bits(1);
  _ptr2array(bits, _keep(_array2ptr(d)));
  assert(bits[0] == 0x8000000000000000, "-0 keeps its sign");
  float[] f(1);
  uint32[] fbits = {0x7fa00001};
  _ptr2array(f, _keep(_array2ptr(fbits)));
  uint32[] back(1);
  _ptr2array(back, _keep(_array2ptr(f)));
  assert(back[0] == 0x7fa00001, "float signalling NaN payload kept");
}

void empty_arrays() {
  int8[] none;
  _ptr2array(none, pointer_t());  // reads nothing
  double[] nothing;
  _ptr2array(nothing, pointer_t());
  _ptr2arrayl(nothing, pointer_t());
  pointer_t p = _keep(_array2ptr(none));
  assert(!p.is_null(), "the host gives an area for 0 bytes");
  pointer_t q = _keep(_array2ptrl(nothing));
  assert(!q.is_null(), "the host gives an area for 0 bytes");
  assert(none.length() == 0 && nothing.length() == 0, "empty arrays stay empty");
  // A null address is read as nothing: the array keeps its values.
  int32[] kept = {5, 6, 7};
  _ptr2array(kept, pointer_t());
  assert(kept.length() == 3 && kept[0] == 5 && kept[2] == 7, "null address reads nothing");
}

// Areas are 16-byte aligned.
void alignment() {
  uint8[] one = {1};
  for (int i = 0; i < 8; ++i) assert(_keep(_array2ptr(one)).addr() % 16 == 0, "16-byte aligned");
  double[] d = {1};
  assert(_keep(_array2ptrl(d)).addr() % 16 == 0, "16-byte aligned");
}

int main() {
  int64 live = host_heap_live();
  round_trips(56);
  round_trips(8 * 10007);  // several lookup runs and a partial one, for every width
  layout();
  empty_arrays();
  alignment();
  for (uint i = 0; i < g_areas.length(); ++i) release_area(g_areas[i]);
  g_areas.resize(0);
  assert(host_heap_live() == live, "every area released");
  return 0;
}
