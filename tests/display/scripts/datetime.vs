// The date-time picker in the long-date display; the test cancels it with Escape.
int main() {
  uint[] none, value;
  int8 r = get_datetime("kx datetime", "", none, none, value);
  print("datetime: " + r);
  return r == 0 ? 0 : 3;
}
