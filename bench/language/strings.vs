// One string job, `rounds` times: velloc strings.vs JOB ROUNDS. Prints a check value (the same
// one strings.py prints for the job).
const int kCount = 1000000;

int main() {
  string[]@ args = get_args();
  const string job = args[0];
  const int rounds = parseInt(args[1]);
  const string text = "the quick brown fox jumps over the lazy dog, then the needle";
  const string[] ints = {"0", "7", "-42", "1234", "99999", "-2147483", "31415926", "100"};
  const string[] floats = {"0.5", "-1.25", "3.141592653589793", "1e-07", "6.02e+23", "100", "2.5"};
  int64 check = 0;
  for (int r = 0; r < rounds; ++r) {
    check = 0;
    if (job == "concat_int") {
      for (int i = 0; i < kCount; ++i) {
        string s = "line " + i + " of";
        check += s.length();
      }
    } else if (job == "concat_double") {
      for (int i = 0; i < kCount; ++i) {
        string s = "x = " + (i * 0.5 + 0.25);
        check += s.length();
      }
    } else if (job == "substr") {
      for (int i = 0; i < kCount; ++i) check += text.substr(i % 40, 12).length();
    } else if (job == "find") {
      for (int i = 0; i < kCount; ++i) check += text.findFirst("needle");
    } else if (job == "compare") {
      const string a = "alpha beta gamma 1", b = "alpha beta gamma 2";
      for (int i = 0; i < kCount; ++i) {
        if (a < b) ++check;
        if (a == b) ++check;
      }
    } else if (job == "parse_int") {
      for (int i = 0; i < kCount; ++i) check += parseInt(ints[i % 8]);
    } else if (job == "parse_float") {
      double sum = 0;
      for (int i = 0; i < kCount; ++i) sum += parseFloat(floats[i % 7]);
      check = int64(sum > 0 ? 1 : 0) * kCount;
    } else if (job == "int_text") {
      for (int i = 0; i < kCount; ++i) {
        string s = formatInt(int64(i) * 7919);
        check += s.length();
      }
    }
  }
  print("" + check);
  return 0;
}
