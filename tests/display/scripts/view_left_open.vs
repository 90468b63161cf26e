// main returns with a view open; velloc waits until the test closes it.
int main() {
  uint8[] line = {0, 10, 255, 240};
  view v(1, "kx view left open");
  v.add(VIEW_LINE_XY, 0xFF0000E0, line);
  v.open();
  v.release();
  print("view left open");
  return 0;
}
