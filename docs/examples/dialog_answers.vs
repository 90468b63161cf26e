// Dialogs that answer themselves: each picker takes its start value half a second after it
// appears, so this script runs to its end with nobody at the screen.
int main() {
  auto_answer_dialogs(500, 2);  // the next two dialogs
  const uint colour = get_color("Taken by itself", 0x3A7BD5);
  print("colour: " + formatInt(colour, "0H", 6));  // 3A7BD5
  dictionary start;
  start["height"] = -20;
  dictionary@ font = pick_font("Taken by itself", start);
  print(font is null ? "font: cancelled" : "font height: " + int64(font["height"]));  // -20
  return 0;
}
