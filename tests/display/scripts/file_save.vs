// The save dialog; the test cancels it with Escape.
int main() {
  string folder, file_name;
  int r = select_file("kx file save", folder, get_args()[0], file_name, "new.txt", "Text;*.txt", 0x01);
  print("file save: " + r);
  return r == 0 ? 0 : 3;
}
