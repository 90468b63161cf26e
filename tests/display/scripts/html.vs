// An HTML window whose page is one big button; the script closes the window when it is pressed.
// It says when the page has loaded: a click before that finds no button.
void on_event(int arg1, int, const string &in tag, const string &in) {
  if (tag == "W" && arg1 == 1) print("html: loaded");
  if (tag == "W" && arg1 == 9) html_close();
}

int main() {
  string page = "<html><body style='margin:0'><button id='b' style='width:100%;height:100vh'"
                " onclick=\"window.external.orvex_CallW(9, 0, 'close')\">Close</button>"
                "<script>window.onload = function () { window.external.orvex_CallW(1, 0, ''); };"
                "</script></body></html>";
  bool ok = html_run("kx html", 400, 300, page, on_event);
  print("html: " + ok);
  return ok ? 0 : 3;
}
