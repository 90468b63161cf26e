// exit() in the HTML window's handler closes the window and ends the script with its status.
void on_event(int arg1, int arg2, const string &in tag, const string &in text) {
  exit(6);
}

int main() {
  html_run("exit from a handler", 300, 200, "<html><body>tick</body></html>", on_event, 50);
  print("not reached");
  return 0;
}
