// main returns while the progress window is still open, right after the test cancelled a
// colour picker.
int main() {
  set_progressbar("kx progress left", "left open", 100, 40, 3);
  uint c = get_color("kx colour after progress", 0x3366CC);
  print("left open: " + (c == 0xFFFFFFFF ? "cancelled" : "chosen"));
  return 0;
}
