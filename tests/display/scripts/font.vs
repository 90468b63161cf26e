// The font picker; the test cancels it with Escape.
int main() {
  dictionary start;
  start["height"] = -20;
  dictionary@ font = pick_font("kx font", start);
  print(font is null ? "font: cancelled" : "font: " + string(font["face"]));
  return font is null ? 0 : 3;
}
