// Dictionaries: values of any type by string key.
int main() {
  dictionary d = {{"name", "kestrel"}, {"wings", 2}};
  d["mass"] = 0.2;
  d.set("seen", true);
  assert(d.exists("mass") && d.getSize() == 4, "set and exists");
  string name = string(d["name"]);
  int64 wings = int64(d["wings"]);
  double mass;
  d.get("mass", mass);
  assert(name == "kestrel" && wings == 2 && mass == 0.2, "get");
  d.delete("seen");
  string[]@ keys = d.getKeys();
  keys.sortAsc();
  assert(keys.length() == 3 && keys[0] == "mass", "keys");
  print(join(keys, ", "));
  return 0;
}
