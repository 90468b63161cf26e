// The declared types of values, of what an any holds and of dictionary entries.
int main() {
  string type, held;
  int n = 3;
  _get_type(type, held, n);
  assert(type == "int" && held == "", "a plain int");

  any box;
  box.store(2.5);
  _get_type(type, held, box);
  assert(type == "any" && held == "double", "an any holding a double");

  dictionary d;
  d["name"] = "Kestrix";
  _get_type(type, d, "name");
  print("d[\"name\"] is a " + type);
  _get_type(type, d, "missing");
  assert(type == "void", "a missing key holds nothing");
  return 0;
}
