// Returns with a view open (run with --no-wait-views: velloc closes it).
int main() {
  uint8[] line = {0, 10, 255, 240};
  view v(1, "bench view");
  v.add(VIEW_LINE_XY, 0xFF0000E0, line);
  v.open();
  print("main returns");
  return 0;
}
