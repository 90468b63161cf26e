// A 3-D view of a few scattered points, waited on until the test presses its Close button.
int main() {
  uint8[] points(4 * 64);
  for (uint i = 0; i < 64; ++i) {
    points[4 * i] = uint8(i * 4);
    points[4 * i + 1] = uint8(255 - i * 4);
    points[4 * i + 2] = uint8(i * 2 + 64);
    points[4 * i + 3] = uint8(200);
  }
  view v(3, "kx view 3");
  v.add(VIEW_SCATTER, 0xFF00A000, points);
  v.open();
  bool gone = v.wait();
  print("view 3: " + gone + " " + v.closed());
  return gone && v.closed() ? 0 : 3;
}
