// The colour picker; the test cancels it with Escape.
int main() {
  uint c = get_color("kx colour", 0x3366CC);
  print(c == 0xFFFFFFFF ? "colour: cancelled" : "colour: " + formatUInt(c, "0H", 6));
  return c == 0xFFFFFFFF ? 0 : 3;
}
