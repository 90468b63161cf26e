void inner(int n) {
  if (n > 2) throw("too deep at " + n);
  inner(n + 1);
}

void main() {
  try {
    throw("caught one");
  } catch {
    print("caught: " + getExceptionInfo());
  }
  inner(0);
}
