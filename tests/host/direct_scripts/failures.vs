// Exceptions raised inside loops the runner takes over: caught ones print their text, and the
// last one is left uncaught, so its line and function are reported.
int caught(int kind) {
  int r = 0;
  for (int i = 3; i > -3; --i) {
    try {
      if (kind == 0) r += 100 / i;
      if (kind == 1) r += int(int64(100) % int64(i));
      if (kind == 2) r += int(100.0 / double(i));
      if (kind == 3) r += int(uint(100) / uint(i + 3));
      if (kind == 4) {
        int m = -2147483647 - 1;
        r += m / (i - 2);
      }
      if (kind == 5) {
        string s = "abc";
        r += s[uint(i + 1)];
      }
      if (kind == 6) {
        string s = "abcdef";
        s.insert(uint(i * 3), "x");
        r += int(s.length());
      }
      if (kind == 7) {
        string s = "abcdef";
        s.erase(uint(i * 3), 1);
        r += int(s.length());
      }
    } catch {
      print("kind " + kind + " i " + i + ": " + getExceptionInfo());
    }
  }
  return r;
}

class Holder {
  string name = "held";
}

int main() {
  for (int k = 0; k < 8; ++k) print("result " + k + " " + caught(k));
  Holder@ h = Holder();
  int total = 0;
  for (int i = 0; i < 3; ++i) {
    total += h.name.length();
    if (i == 1) @h = null;
  }
  print("never " + total);
  return 0;
}
