// Table 1: type names, containers and arrays.
class Thing {}

int main() {
  string a, b;
  int i = 5;
  probe_types(a, b, i);
  assert(a == "int" && b == "", "int: " + a + "/" + b);
  any holder("text");
  probe_types(a, b, holder);
  assert(a == "any" && b == "string", "any: " + a + "/" + b);
  Thing t;
  ref r(@t);
  probe_types(a, b, r);
  assert(a == "ref" && b == "Thing", "ref: " + a + "/" + b);
  double[] arr = {1.5};
  probe_types(a, b, arr[0]);
  assert(a == "double" && b == "", "array element: " + a);

  dictionary d;
  d.set("n", 7);
  d.set("s", "x");
  probe_dict(a, d, "n");
  assert(a == "int64", "dictionary int: " + a);
  probe_dict(a, d, "s");
  assert(a == "string", "dictionary string: " + a);

  assert(probe_any_int(any(int64(-77))) == -77, "any int64");
  assert(probe_any_double(any(2.5)) == 2.5, "any double");
  probe_any_text(a, any("h\u00e9"));
  assert(a == "h\u00e9", "any text");
  probe_any_text(a, any(3));
  assert(a == "", "any without text gives no copy");

  int[] v;
  assert(probe_array(v, 4) == 4 && v.length() == 4, "resize");
  assert(v[0] == 0 && v[3] == 30, "elements written through their addresses");
  assert(probe_array(v, 0) == 0 && v.length() == 0, "resize to empty");
  return 0;
}
