// Prints, then waits in the colour picker until the test sends a signal.
int main() {
  print("before the dialog");
  get_color("kx colour signal", 0x3366CC);
  print("after the dialog");
  return 0;
}
