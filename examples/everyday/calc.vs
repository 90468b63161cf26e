// Evaluates arithmetic typed by the user, one expression a line: + - * / % ** and brackets.
// echo '2 * (3 + 4)' | velloc calc.vs
class Parser {
  string text;
  uint at = 0;
  string error;

  Parser(const string &in t) { text = t; }

  void skip() {
    while (at < text.length() && (text[at] == 32 || text[at] == 9)) ++at;
  }
  bool take(const string &in op) {
    skip();
    if (text.substr(at, op.length()) != op) return false;
    at += op.length();
    return true;
  }
  double number() {
    skip();
    uint used = 0;
    double v = parseFloat(text.substr(at), used);
    if (used == 0) {
      error = "a number expected at column " + (at + 1);
      return 0;
    }
    at += used;
    return v;
  }
  double atom() {
    if (take("(")) {
      double v = sum();
      if (!take(")")) error = "')' expected at column " + (at + 1);
      return v;
    }
    if (take("-")) return -power();
    if (take("+")) return power();
    return number();
  }
  double power() {
    double base = atom();
    if (take("**")) return pow(base, power());  // right to left
    return base;
  }
  double product() {
    double v = power();
    for (;;) {
      if (take("*")) v *= power();
      else if (take("/")) v /= power();
      else if (take("%")) {
        double d = power();
        v = v - d * floor(v / d);  // the sign of the divisor, as Python's
      } else return v;
    }
    return v;
  }
  double sum() {
    double v = product();
    for (;;) {
      if (take("+")) v += product();
      else if (take("-")) v -= product();
      else return v;
    }
    return v;
  }
}

int main() {
  int failures = 0;
  while (!end_of_input()) {
    string line = read_line();
    if (line.findFirstNotOf(" \t") < 0) continue;
    Parser p(line);
    double v = p.sum();
    p.skip();
    if (p.error.isEmpty() && p.at < line.length()) p.error = "unexpected text at column " + (p.at + 1);
    if (!p.error.isEmpty()) {
      eprint(line + ": " + p.error);
      ++failures;
      continue;
    }
    print(v);
  }
  return failures == 0 ? 0 : 1;
}
