// Strings: searching, cutting, splitting, joining, formatting and parsing numbers.
int main() {
  string s = "alpha,beta,gamma";
  assert(s.length() == 16 && s.findFirst("beta") == 6 && s.findLast("a") == 15, "find");
  string[]@ parts = s.split(",");
  assert(parts.length() == 3 && parts[2] == "gamma", "split");
  assert(join(parts, "+") == "alpha+beta+gamma", "join");
  assert(s.substr(6, 4) == "beta", "substr");
  s.insert(0, ">");
  s.erase(1, 6);
  assert(s == ">beta,gamma", "insert and erase");
  assert(formatInt(255, "0h", 4) == "00ff", "formatInt, hexadecimal, zero-padded");
  assert(formatFloat(3.14159, "", 0, 2) == "3.14", "formatFloat");
  uint used = 0;
  assert(parseInt("42 apples", 10, used) == 42 && used == 2, "parseInt stops at the space");
  assert(parseFloat("2.5e3") == 2500, "parseFloat");
  print("\u00e9 is " + string("\u00e9").length() + " bytes in UTF-8");
  return 0;
}
