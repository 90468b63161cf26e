// A 2-D view waited on until the test presses its Close button.
int main() {
  uint8[] plane(256 * 256);
  for (uint i = 0; i < plane.length(); ++i) plane[i] = uint8((i % 256) ^ (i / 256));
  view v(2, "kx view 2");
  v.add(VIEW_TINTED, 0xFF2060A0, plane);
  v.open();
  bool gone = v.wait();
  print("view 2: " + gone + " " + v.closed());
  return gone && v.closed() ? 0 : 3;
}
