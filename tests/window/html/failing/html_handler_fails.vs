// An exception in the handler closes the window and comes back out of html_run.
void on_event(int a, int b, const string &in tag, const string &in text) {
  array<int> none;
  none[3] = 1;
}
int main() {
  html_run("Fails", 200, 100, "<script>onload = function () { external.orvex_CallW(0, 0, ''); };</script>",
           on_event);
  print("not reached");
  return 0;
}
