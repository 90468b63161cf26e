// With --no-wait-views: main returns with a view open, right after the test cancelled a
// calendar; velloc closes the view and ends.
int main() {
  uint8[] line = {0, 10, 255, 240};
  view v(1, "kx view no wait");
  v.add(VIEW_LINE_XY, 0xFF0000E0, line);
  v.open();
  uint[] none, first, last;
  int8 r = get_calender("kx calendar over view", 1, none, none, first, last);
  print("no wait: " + r);
  return 0;
}
