// The calendar without limits; the test presses Enter (OK on today).
int main() {
  uint[] none, first, last;
  int8 r = get_calender("kx calendar", 1, none, none, first, last);
  print("calendar: " + r + " " + first[0] + "-" + first[1] + "-" + first[2]);
  return r == 1 ? 0 : 3;
}
