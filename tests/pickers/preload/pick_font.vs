// pick_font with the form answered by the preloaded library: a chosen font, Cancel, and the
// locks of a start dictionary.
int main() {
  dictionary start;
  start["height"] = -12;
  dictionary@ chosen = pick_font("Choose a font", start);
  assert(chosen !is null, "OK gives a font");
  assert(string(chosen["face"]) == "Liberation Serif", "face " + string(chosen["face"]));
  assert(int64(chosen["height"]) == -24, "height");
  assert(int64(chosen["weight"]) == 700, "weight");
  assert(bool(chosen["italic"]) && !bool(chosen["underline"]) && !bool(chosen["strike"]), "style");
  assert(int64(chosen["charset"]) == 0, "Western first");

  assert(pick_font("Cancel this one") is null, "Cancel gives null");

  // Locked fields come back as the form showed them.
  dictionary locked;
  locked["weight"] = 550;
  locked["italic"] = true;
  locked["escapement"] = -900;
  locked["disable"] = 0x40;
  dictionary@ as_is = pick_font("", locked);
  assert(as_is !is null, "OK as it stands");
  assert(int64(as_is["weight"]) == 500, "weight in hundreds");
  assert(bool(as_is["italic"]), "italic kept");
  assert(int64(as_is["escapement"]) == 2700, "escapement normalised");
  print("pick_font: " + string(chosen["face"]) + ", then Cancel, then " + string(as_is["face"]));
  return 0;
}
