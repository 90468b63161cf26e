// Interactive: a 2-D data view that stays up until the user closes it.
int main() {
  uint8[] plane(256 * 256);  // values [y][x]
  for (uint y = 0; y < 256; ++y)
    for (uint x = 0; x < 256; ++x) plane[y * 256 + x] = uint8((x ^ y) & 0xFF);
  view v(2, "x xor y");
  v.add(VIEW_TINTED, 0xFF2060A0, plane);
  v.open();                   // returns at once
  bool gone = v.wait(1000);   // true once the window has closed
  print(gone ? "closed within a second" : "still open; velloc waits for it");
  return 0;
}
