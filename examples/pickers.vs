// The colour and font pickers: ./dev run examples/pickers.vs
// get_color (the plug-in's colour function) remembers the gradient corners and the stored strip
// from one call to the next; pick_font (a function of the host) returns the chosen font as a
// dictionary, or null after Cancel.
string hex(uint v) { return formatInt(v, "0H", 6); }

int main() {
  uint colour = 0x3A7BD5;
  for (int round = 1; round <= 2; ++round) {
    colour = get_color("Pick a colour (" + round + " of 2)", colour);
    if (colour == 0xFFFFFFFF) {
      print("colour: cancelled");
      break;
    }
    print("colour: #" + hex(colour));
  }

  dictionary start;
  start["height"] = -20;
  start["weight"] = 700;
  dictionary@ font = pick_font("Pick a font", start);
  if (font is null) {
    print("font: cancelled");
    return 0;
  }
  string style = bool(font["italic"]) ? " italic" : "";
  print("font: " + string(font["face"]) + ", height " + int64(font["height"]) + ", weight " +
        int64(font["weight"]) + style + ", turned " + int64(font["escapement"]) / 10.0 +
        " degrees");
  return 0;
}
