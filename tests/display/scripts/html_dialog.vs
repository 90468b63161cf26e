// An HTML window whose handler asks for a colour when the page has loaded; the test cancels
// the picker, and the handler then closes the window.
void on_event(int arg1, int, const string &in tag, const string &in) {
  if (tag != "W" || arg1 != 1) return;
  uint c = get_color("kx colour from a page", 0x3366CC);
  print(c == 0xFFFFFFFF ? "html dialog: cancelled" : "html dialog: " + formatUInt(c, "0H", 6));
  html_close();
}

int main() {
  string page = "<html><body><p>waiting for a colour</p><script>window.onload = function () {"
                " window.external.orvex_CallW(1, 0, ''); };</script></body></html>";
  bool ok = html_run("kx html dialog", 400, 300, page, on_event);
  print("html: " + ok);
  return ok ? 0 : 3;
}
