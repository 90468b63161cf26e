// The folder browser starting in the scratch folder's sub/; the test presses Enter (OK).
int main() {
  string folder;
  int r = select_folder("kx folder", folder, get_args()[0] + "/sub", 0);
  print("folder: " + r + " " + folder);
  return r == 1 ? 0 : 3;
}
