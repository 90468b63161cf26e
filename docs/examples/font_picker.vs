// Interactive: the font picker, with a first height and the italic box locked.
int main() {
  dictionary start;
  start["height"] = -20;
  start["disable"] = 0x40;
  dictionary@ font = pick_font("Pick a font", start);
  if (font is null) {
    print("cancelled");
    return 0;
  }
  print(string(font["face"]) + ", height " + int64(font["height"]) + ", weight " +
        int64(font["weight"]) + (bool(font["italic"]) ? ", italic" : ""));
  return 0;
}
