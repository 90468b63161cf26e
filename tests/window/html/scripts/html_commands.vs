// The HTML window from a script: every command, the page's calls, element reads and the timer,
// with the handler on the script thread and its commands answered within the page's call.
string page = """
<html><body>
<p id="out">-</p><div id="box"></div>
<script>
var got = [];
function note(a, b, c) { got.push(a + b + c); }
window.onload = function () {
  var ext = window.external;
  ext.orvex_CallW(1, 2, 'hello \u00e9');
  // The handler's commands ran before the call returned.
  ext.orvex_CallW(2, 0, document.getElementById('out').innerText + '/' + got.join(','));
  ext.orvex_CallA(3, 0, 'narrow');
};
</script></body></html>
""";

array<string> events;
int ticks = 0;
bool page_done = false;

void on_event(int arg1, int arg2, const string &in tag, const string &in text) {
  if (tag != "T") events.insertLast(tag + ":" + arg1 + ":" + arg2 + ":" + text);
  if (tag == "A") page_done = true;
  if (tag == "W" && arg1 == 1) {
    html_set_text("out", "set by the script");
    html_set_html("box", "<b id='bold'>markup</b>");
    html_call("note", "x", "y", "z \u00e9");
    html_read("bold");
    html_read("missing");
  } else if (tag == "T" && page_done) {
    assert(text == "" && arg1 == 0 && arg2 == 0, "a tick carries the timer's arguments");
    ++ticks;
    if (ticks == 2) html_close();
  }
}

int main() {
  assert(html_run("Commands", 300, 200, page, on_event, 30), "the window opened");
  assert(events.length() == 4, "events: " + join(events, " | "));
  assert(events[0] == "W:1:2:hello \u00e9", events[0]);
  assert(events[1] == "bold:0:80:markup", events[1]);
  assert(events[2] == "W:2:0:set by the script/xyz \u00e9", events[2]);
  assert(events[3] == "A:3:0:narrow", events[3]);
  assert(ticks == 2, "two ticks after the page's calls");
  // Commands without a window are script errors; a second run works.
  assert(html_run("Again", 100, 100, "<script>onload=function(){external.orvex_CallW(7,0,'')}</script>",
                  function(a, b, t, x) { html_close(); }), "a second window");
  return 0;
}
