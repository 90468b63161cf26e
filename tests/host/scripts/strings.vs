// The string type: methods, numbers joined to strings, and formatting of any length (a fixed
// field for 1e300 has 301 characters).
int main() {
  string big = formatFloat(1e300, "", 0, 0);
  assert(big.length() == 301 && big.substr(0, 5) == "10000", "formatFloat(1e300)");
  assert(formatFloat(-1.5e308, "", 0, 2).length() == 313, "309 digits, the point and two");
  assert(formatFloat(3.14159, "", 10, 3) == "     3.142", "width and precision");
  assert(formatFloat(-2.5, "0", 8, 2) == "-0002.50", "zero padding");
  assert(formatFloat(2.5, "+e", 0, 3) == "+2.500e+00", "exponent form");
  assert(formatInt(255, "H", 4) == "  FF" && formatInt(-42, "l", 5) == "-42  ", "formatInt");
  uint n;
  assert(parseInt("-123abc", 10, n) == -123 && n == 4, "parseInt");
  assert(parseFloat("2.5e3x", n) == 2500 && n == 5, "parseFloat");
  string t = "hello world";
  assert(t.findFirst("o") == 4 && t.findLast("o") == 7 && t.findFirst("z") == -1, "find");
  assert(t.substr(6) == "world" && t.substr(20) == "" && t < "help" && !t.isEmpty(), "substr");
  t.insert(5, ",");
  t.erase(0, 1);
  assert(t == "ello, world" && t[0] == 101, "insert, erase, index");
  assert("" + (1.0 / 3) + " " + 12345678901 + " " + true == "0.3333333333333333 12345678901 true",
         "numbers joined");
  array<string>@ parts = "a,b,c".split(",");
  assert(parts.length() == 3 && join(parts, "+") == "a+b+c", "split and join");
  dictionary d;
  d.set("key", 5);
  assert(d.exists("key"), "dictionary keys");
  bool caught = false;
  try {
    t[100] = 1;
  } catch {
    caught = true;
  }
  assert(caught, "index out of range raises");
  return 0;
}
