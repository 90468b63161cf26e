// The open dialog in a scratch folder (the argument, holding a.txt); the test types the file's
// path and presses Enter.
int main() {
  string folder, file_name;
  int r = select_file("kx file open", folder, get_args()[0], file_name, "", "Text;*.txt;All;*.*", 0);
  print("file open: " + r + " " + file_name);
  return r == 1 ? 0 : 3;
}
