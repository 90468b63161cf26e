// The progress window with a Cancel button, updated until the test presses Cancel.
int main() {
  set_progressbar("kx progress", "working", 1000, 0, 2);
  uint i = 0;
  while ((set_progressbar("step " + i, 1000, i % 1000) & 2) == 0) ++i;
  set_progressbar();
  print("progress: cancelled");
  return 0;
}
