// A script that ends with the progress window open: the host unloads the plug-in, which closes
// the window before its records go away. Passing means ending with 0, no hang, no crash.
int main() {
  set_progressbar("Left open", "still working", 100, 40, 3);
  assert(set_progressbar("more", 100, 50) == 0, "nothing pressed");
  return 0;
}
