// An exception escapes main while the progress window is open, right after the test cancelled
// a colour picker: velloc ends with status 1.
int main() {
  set_progressbar("kx progress thrown", "left open", 100, 40, 3);
  get_color("kx colour before throw", 0x3366CC);
  print("throwing");
  uint[] empty;
  return int(empty[1]);
}
