// Every string operation with edge arguments, in loops; prints one line per case and checks a
// few values it knows.
int failures = 0;
void expect(bool ok, const string &in what) {
  if (!ok) {
    ++failures;
    print("FAIL " + what);
  }
}

class Named {
  string name;
  Named(const string &in n) { name = n; }
}

void fill(string &out s, int n) { s = "filled " + n; }

int main() {
  const string text = "alpha beta gamma beta";
  const string[] subs = {"", "a", "beta", "gamma beta", "zeta", "alpha beta gamma beta!"};
  for (uint k = 0; k < subs.length(); ++k) {
    const string sub = subs[k];
    for (int start = -2; start < 25; start += 3) {
      print("find " + k + " " + start + " " + text.findFirst(sub, uint(start)) + " " +
            text.findLast(sub, start) + " " + text.findFirstOf(sub, uint(start)) + " " +
            text.findFirstNotOf(sub, uint(start)) + " " + text.findLastOf(sub, start) + " " +
            text.findLastNotOf(sub, start));
    }
  }
  for (int start = 0; start < 25; start += 4)
    for (int count = -1; count < 30; count += 7)
      print("substr " + start + " " + count + " [" + text.substr(uint(start), count) + "]");

  const string[] words = {"", "a", "ab", "abc", "b", "B", "abd", "ab\x00c", "\xff"};
  for (uint a = 0; a < words.length(); ++a) {
    string row = "cmp " + a;
    for (uint b = 0; b < words.length(); ++b) {
      const string x = words[a], y = words[b];
      row += " " + (x < y ? "<" : "") + (x == y ? "=" : "") + (x > y ? ">" : "") +
             (x <= y ? "l" : "") + (x >= y ? "g" : "") + (x != y ? "n" : "") + (x + y).length();
    }
    print(row);
  }

  string built;
  for (int i = 0; i < 200; ++i) {
    built += i;
    built += ",";
    built += i * 0.25;
    built += true;
    built += float(i) / 3.0f;
    built += uint64(i) * 0x1000000000;
  }
  print("built " + built.length() + " " + built.substr(0, 60) + " " + built.substr(built.length() - 40));
  string assigned;
  assigned = 42;
  print("assigned " + assigned);
  assigned = -1.5;
  print("assigned " + assigned);
  assigned = false;
  print("assigned " + assigned);
  assigned = uint64(18446744073709551615);
  print("assigned " + assigned);
  print("joined " + 1 + 2.5 + true + int64(-9) + uint64(7) + float(0.1) + " " + (3 + "x") +
        (2.5 + "y") + (false + "z"));

  const int64[] ints = {0, 7, -42, 9223372036854775807, -9223372036854775807 - 1, 255};
  const string[] options = {"", "l", "0", "+", " ", "h", "H", "0h", "l+"};
  for (uint k = 0; k < ints.length(); ++k)
    for (uint o = 0; o < options.length(); ++o)
      print("fmt " + k + " " + o + " [" + formatInt(ints[k], options[o], 8) + "] [" +
            formatUInt(uint64(ints[k]), options[o], 3) + "] [" +
            formatFloat(double(ints[k]) / 7.0, options[o] + "e", 12, 4) + "] [" +
            formatFloat(double(ints[k]) * 0.5) + "]");

  const string[] numbers = {"0", "-12abc", "+7", "0x1F", "ff", "1e5", "-0.5e-3", "abc", "", " 3",
                            "99999999999999999999", "1e400", "-1e-400", "inf", "nan", "+-1"};
  for (uint k = 0; k < numbers.length(); ++k) {
    uint used10 = 99, used16 = 99, usedf = 99, usedu = 99;
    const int64 i10 = parseInt(numbers[k], 10, used10);
    const int64 i16 = parseInt(numbers[k], 16, used16);
    const uint64 u10 = parseUInt(numbers[k], 10, usedu);
    const double fl = parseFloat(numbers[k], usedf);
    print("parse " + k + " " + i10 + "/" + used10 + " " + i16 + "/" + used16 + " " + u10 + "/" +
          usedu + " " + fl + "/" + usedf + " " + parseInt(numbers[k], 7));
  }

  string r = "abc";
  r.resize(5);
  expect(r.length() == 5 && r[3] == 0, "resize grows with zeros");
  r.resize(1);
  expect(r == "a" && !r.isEmpty(), "resize shrinks");
  r.resize(0);
  expect(r.isEmpty(), "resize to nothing");
  string e = "abcdef";
  e.erase(1, 2);
  e.insert(0, "<");
  e.insert(e.length(), ">");
  expect(e == "<adef>", "insert and erase: " + e);

  Named@[] people;
  for (int i = 0; i < 50; ++i) people.insertLast(Named("n" + (i * 37 % 50)));
  string names;
  for (uint i = 0; i < people.length(); i += 7) names += people[i].name + ";";
  print("names " + names);
  dictionary dict;
  for (int i = 0; i < 30; ++i) dict.set("k" + i, "v" + (i * i));
  string got;
  dict.get("k12", got);
  expect(got == "v144", "dictionary value " + got);
  string filled;
  fill(filled, 9);
  expect(filled == "filled 9", "out parameter");
  string[] parts = "a,bb,,ccc".split(",");
  expect(parts.length() == 4 && join(parts, "+") == "a+bb++ccc", "split and join");
  string copy = text;
  copy[0] = 65;
  expect(copy == "Alpha beta gamma beta" && text[0] == 97, "copies are apart");

  // bytes read and written one at a time
  string bytes = "Hello, World! \t\n12345";
  int64 sum = 0, upper = 0;
  for (uint i = 0; i < bytes.length(); ++i) {
    const uint8 c = bytes[i];
    sum += c;
    if (c >= 97 && c <= 122) bytes[i] = c - 32;
    int8 signed_byte = int8(c) - 100;
    int16 wide = int16(c) * -300;
    upper += signed_byte + wide;
  }
  print("bytes " + sum + " " + upper + " [" + bytes + "]");

  print("failures " + failures);
  return failures == 0 ? 0 : 1;
}
