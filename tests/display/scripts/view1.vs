// A 1-D view waited on until the test presses its Close button.
int main() {
  uint8[] line(512);
  for (uint i = 0; i < 256; ++i) {
    line[2 * i] = uint8(i);
    line[2 * i + 1] = uint8(i / 2 + 60);
  }
  view v(1, "kx view 1");
  v.add(VIEW_LINE_X, 0xFFD00000, line);
  v.open();
  bool gone = v.wait();
  print("view 1: " + gone + " " + v.closed());
  return gone && v.closed() ? 0 : 3;
}
