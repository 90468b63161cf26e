// A command with no window open is a script error.
int main() {
  html_set_text("a", "b");
  return 0;
}
