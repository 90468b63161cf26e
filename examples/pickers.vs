// The colour and font pickers:
//   ./dev run examples/pickers.vs          answer two colour pickers and a font picker
//   ./dev run examples/pickers.vs --demo   each picker takes its start value by itself
// get_color (the plug-in's colour function) remembers the gradient corners and the stored strip
// from one call to the next; pick_font (a function of the host) returns the chosen font as a
// dictionary, or null after Cancel.
string hex(uint v) { return formatInt(v, "0H", 6); }

int main() {
  array<string> @args = get_args();
  const bool demo = args.length() > 0 && args[0] == "--demo";
  // Each dialog is shown for a moment, then answered as if OK had been pressed.
  if (demo) auto_answer_dialogs(800);
  const uint first = 0x3A7BD5;
  uint colour = first;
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
    return demo ? 1 : 0;
  }
  string style = bool(font["italic"]) ? " italic" : "";
  print("font: " + string(font["face"]) + ", height " + int64(font["height"]) + ", weight " +
        int64(font["weight"]) + style + ", turned " + int64(font["escapement"]) / 10.0 +
        " degrees");
  // Untouched, every picker gives back what it started from.
  if (demo && (colour != first || int64(font["height"]) != -20 || int64(font["weight"]) != 700))
    return 1;
  return 0;
}
