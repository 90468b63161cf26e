// any holds a value of any type; ref holds a handle of any reference type.
class Bird {
  string name;
  Bird(const string &in n) { name = n; }
}

int main() {
  any box;
  box.store(42);
  int64 n;
  assert(box.retrieve(n) && n == 42, "an integer");
  string s;
  assert(!box.retrieve(s), "not a string");
  box.store("text");
  assert(box.retrieve(s) && s == "text", "now a string");

  Bird kestrel("kestrel");
  ref r;
  @r = kestrel;
  Bird@ b = cast<Bird>(r);
  assert(b !is null && b.name == "kestrel", "the handle comes back");
  print("any and ref hold " + n + " and " + b.name);
  return 0;
}
