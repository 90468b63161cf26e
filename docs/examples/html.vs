// An HTML window whose page calls the script; the script answers by changing the page, and
// closes the window on the first timer tick after the answer. Without a display, run it with
// xvfb-run -a (or QT_QPA_PLATFORM=offscreen).
string page = """
<html><body><p id="answer">waiting</p>
<script>
window.onload = function () { window.external.orvex_CallW(6, 7, 'multiply'); };
</script></body></html>
""";

bool answered = false;

void on_event(int arg1, int arg2, const string &in tag, const string &in text) {
  if (tag == "W" && text == "multiply") {
    html_set_text("answer", "" + arg1 * arg2);  // the page sees it before its call returns
    answered = true;
  } else if (tag == "T" && answered) {
    html_close();
  }
}

int main() {
  if (!html_run("Multiply", 240, 120, page, on_event, 50)) {
    print("no window: no display, or another window is open");
    return 1;
  }
  print(answered ? "the page called and got its answer" : "closed before the page called");
  return 0;
}
