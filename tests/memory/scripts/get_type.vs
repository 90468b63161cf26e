// _get_type: declarations of argument types, of the value inside an any or a ref, of array
// elements and of dictionary entries.

class Shape {}

int main() {
  string t = "junk", h = "junk";

  int i = 3;
  _get_type(t, h, i);
  assert(t == "int", "int: got " + t);
  assert(h == "", "int: second output empty, got " + h);

  _get_type(t, h, "text");
  assert(t == "string" && h == "", "string literal: got " + t + " / " + h);

  double x = 1.5;
  _get_type(t, h, x);
  assert(t == "double" && h == "", "double: got " + t);

  any a;
  a.store(string("held"));
  _get_type(t, h, a);
  assert(t == "any", "any: got " + t);
  assert(h == "string", "any holding a string: got " + h);

  any n;
  n.store(int64(7));
  _get_type(t, h, n);
  assert(t == "any" && h == "int64", "any holding an int64: got " + h);

  Shape s;
  ref@ r = s;
  _get_type(t, h, r);
  assert(t == "ref", "ref: got " + t);
  assert(h == "Shape", "ref to a Shape: got " + h);

  // A Shape itself is not looked into.
  _get_type(t, h, s);
  assert(t == "Shape" && h == "", "script class: got " + t + " / " + h);

  any[] elements(3);
  elements[0].store(string("s"));
  elements[1].store(2.5);
  elements[2].store(@s);
  _get_type(t, elements, 0);
  assert(t == "string", "element 0: got " + t);
  _get_type(t, elements, 1);
  assert(t == "double", "element 1: got " + t);
  _get_type(t, elements, 2);
  assert(t == "Shape@", "element 2: got " + t);

  // An index beyond the array is the host's to reject, also one that does not fit 32 bits
  // and would otherwise land on element 0.
  bool rejected = false;
  try {
    _get_type(t, elements, 3);
  } catch {
    rejected = true;
  }
  assert(rejected, "index beyond the array");
  rejected = false;
  try {
    _get_type(t, elements, 0x100000000);
  } catch {
    rejected = true;
  }
  assert(rejected, "index beyond 32 bits");

  dictionary d;
  d.set("name", string("kestrix"));
  d.set("ratio", 0.25);
  d.set("count", int64(3));
  _get_type(t, d, "name");
  assert(t == "string", "key name: got " + t);
  _get_type(t, d, "ratio");
  assert(t == "double", "key ratio: got " + t);
  _get_type(t, d, "count");
  assert(t == "int64", "key count: got " + t);
  return 0;
}
