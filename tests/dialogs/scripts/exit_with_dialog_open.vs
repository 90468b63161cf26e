// The host is told to exit (the answerer calls exit(7)) while the file dialog waits for an
// answer: the process must end with that status, neither hanging nor crashing. Plan: exit:7
int main() {
  string folder = "", file_name = "";
  select_file("Never answered", folder, get_args()[0], file_name, "", "", 0);
  // The dialog was closed by the exit; stay out of the way until the process is gone.
  while (true) {}
  return 1;
}
