// Interactive: the font picker, with a first height and the style controls locked.
// The bits of "disable" lock: 0x01 height, 0x02 width, 0x04 extra space, 0x08 escapement,
// 0x10 output precision, 0x20 quality, 0x40 italic, underline, strike and weight. The picker
// returns every field as its controls show it, locked or not: the weight in steps of 100 (a
// start weight of 650 comes back as 600) and italic, underline and strike as true or false.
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
