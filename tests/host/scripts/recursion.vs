// Runaway recursion raises "Stack overflow" at once; deep but finite recursion still runs, also
// after an overflow.
int runaway(int n) { return runaway(n + 1) + 1; }
int depth(int n) { return n == 0 ? 0 : 1 + depth(n - 1); }

int main() {
  assert(depth(9000) == 9000, "deep recursion");
  for (int round = 0; round < 3; ++round) {
    string what;
    try {
      runaway(0);
    } catch {
      what = getExceptionInfo();
    }
    assert(what == "Stack overflow", "overflow raised: " + what);
  }
  assert(depth(9000) == 9000, "recursion after an overflow");
  return 0;
}
