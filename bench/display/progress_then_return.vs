// Opens and closes the progress window, then returns: the window library's GUI thread is up.
int main() {
  set_progressbar("bench", "working", 100, 50, 0);
  set_progressbar();
  print("main returns");
  return 0;
}
