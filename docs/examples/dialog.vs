// Interactive: asks for a file, runs a counted job under a progress window, asks for a colour.
int main() {
  string folder, file_name;
  if (select_file("Pick a text file", folder, "", file_name, "", "Text files;*.txt;All files;*.*", 0) == 0)
    return 1;  // cancelled
  set_progressbar("Counting", file_name, 100, 0, 3);  // Pause and Cancel buttons
  for (uint i = 1; i <= 100; ++i) {
    if ((set_progressbar("step " + i, 100, i) & 2) != 0) break;  // cancelled
  }
  set_progressbar();
  uint colour = get_color("Pick a colour", 0x3366CC);
  print(colour == 0xFFFFFFFF ? "no colour" : formatUInt(colour, "0H", 6));
  return 0;
}
