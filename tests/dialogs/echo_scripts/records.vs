// The dialog functions against a stand-in window library whose dialogs answer from what they
// were given: what the plug-in passes, what it writes back, the stored colours, and the
// progress protocol (the stand-in ends the process when the plug-in breaks it).
void expect_eq(const string &in got, const string &in want, const string &in what) {
  assert(got == want, what + ": got [" + got + "], want [" + want + "]");
}

string join(const uint[] &in a) {
  string s = "";
  for (uint i = 0; i < a.length(); ++i) s += (i > 0 ? "," : "") + a[i];
  return s;
}

void declarations() {
  const string[] want = {
      "int select_file(const string &in,string &out,const string &in,string &out,const string &in,const string &in,int)",
      "int select_folder(const string &in, string &out,const string &in,int)",
      "int8 get_calender(const string &in,uint,const uint[] &in,const uint[] &in,uint[] &, uint[] &)",
      "int8 get_datetime(const string &in,const string &in,const uint[] &in,const uint[] &in,uint[] &)",
      "uint get_color(const string &in,uint)",
      "void set_progressbar(const string &in,const string &in,uint,uint,uint8,uint tick=50)",
      "uint8 set_progressbar(const string &in,uint,uint)",
      "void set_progressbar(void)"};
  string[]@ all = host_plugin_declarations();
  int at = all.find(want[0]);
  assert(at >= 0, "select_file registered");
  for (uint i = 0; i < want.length(); ++i) expect_eq(all[at + i], want[i], "declaration " + i);
}

void files() {
  // The filter text reaches the dialog as a closed list, with or without a final ';'.
  string folder = "start", file_name = "";
  assert(select_file("echo", folder, "start", file_name, "", "Text;*.txt;All;*.*", 0x3F) == 1, "f");
  expect_eq(file_name, "Text|*.txt|All|*.*|#d", "list and options (0x02, 0x10, 0x20 masked)");
  expect_eq(folder, "start#512#5", "folder, buffer size, documents folder");
  assert(select_file("echo", folder, "", file_name, "", "Text;*.txt;", 0) == 1, "g");
  expect_eq(file_name, "Text|*.txt|#0", "final ';'");
  assert(select_file("echo", folder, "", file_name, "", "", 0) == 1, "h");
  expect_eq(file_name, "#0", "no filter: an empty list");
  folder = "keep";
  assert(select_folder("echo", folder, "x", 0xFF) == 1, "i");
  expect_eq(folder, "x#e#5", "folder options: 0x02, 0x04, 0x08 pass");
}

void calendar() {
  uint[] mn = {2020, 1, 2}, mx = {2021, 3, 4};
  uint[] s = {2020, 5, 6}, e = {2020, 5, 9};
  assert(get_calender("limits", 7, mn, mx, s, e) == 1, "limits");
  expect_eq(join(s), "2020,1,2", "minimum date passed");
  expect_eq(join(e), "2021,3,4", "maximum date passed");

  // Longer arrays give their first three; shorter ones are not given. Both come back as 3.
  uint[] s2 = {2020, 5, 6, 99};
  uint[] e2 = {1};
  assert(get_calender("selection", 0x10007, mn, mx, s2, e2) == 1, "selection");
  expect_eq(join(s2), "2020,5,7", "selection start passed and returned");
  expect_eq(join(e2), "7,0,0", "short end not given; low 16 bits of the maximum selection");

  uint[] short_min = {2020, 1};
  assert(get_calender("limits", 1, short_min, mx, s, e) == 1, "short limit");
  expect_eq(join(s), "0,0,0", "a short limit stays open");

  uint[] s3 = {1, 2};
  uint[] e3 = {3, 4, 5};
  assert(get_calender("cancel", 1, mn, mx, s3, e3) == 0, "cancel");
  assert(s3.length() == 3 && s3[0] == 1 && s3[1] == 2, "cancelled: resized, first elements kept");
  expect_eq(join(e3), "3,4,5", "cancelled end");
}

void date_time() {
  uint[] mn = {2020, 1, 2}, mx = {2021, 3, 4};
  uint[] v = {2022, 7, 8, 9, 10, 11};
  assert(get_datetime("echo", "c yyyy", mn, mx, v) == 1, "echo");
  expect_eq(join(v), "2020,1,2,4,10,6", "limits, minute and format length passed");
  uint[] v2 = {2022, 7, 8, 9, 10, 11, 12};
  assert(get_datetime("value", "", mn, mx, v2) == 1, "value");
  expect_eq(join(v2), "2022,7,8,9,10,11", "value returned in 6 elements");
  uint[] v3 = {2022, 7, 8, 9, 10};
  assert(get_datetime("value", "", mn, mx, v3) == 1, "short value");
  expect_eq(join(v3), "0,0,0,0,0,0", "five elements: no initial value");
  uint[] v4 = {1, 2, 3};
  assert(get_datetime("cancel", "T", mn, mx, v4) == 0, "cancel");
  assert(v4.length() == 6 && v4[0] == 1 && v4[2] == 3, "cancelled: resized, values kept");
}

void colour() {
  assert(get_color("pick", 0x112233) == 0, "nothing stored yet");
  assert(get_color("pick", 0x445566) == 0x112233, "the first call's colour was kept");
  // A picker that writes no result: the last call's result must not count.
  assert(get_color("cancel", 0x1) == 0xFFFFFFFF, "cancelled");
  assert(get_color("pick", 0x778899) == 0x445566, "kept across a cancel");
}

void progress() {
  // Not open: updates do nothing and return 0, closing does nothing.
  assert(set_progressbar("press cancel", 1, 2) == 0, "update without a window");
  set_progressbar();

  // The stand-in presses during the refresh that follows an update: the next update sees it.
  set_progressbar("Work", "start", 100, 0, 3);
  assert(set_progressbar("working", 100, 10) == 0, "nothing pressed");
  assert(set_progressbar("press pause", 100, 20) == 0, "not yet seen");
  assert(set_progressbar("press cancel", 100, 30) == 1, "paused");
  assert(set_progressbar("working", 100, 40) == 3, "paused and cancelled");

  // A second open replaces the first; without buttons nothing can be pressed.
  set_progressbar("Again", "x", 10, 0, 0, 100);
  assert(set_progressbar("press cancel", 10, 1) == 0, "fresh window");
  assert(set_progressbar("press pause", 10, 2) == 0, "no cancel button");
  assert(set_progressbar("x", 10, 3) == 0, "no pause button");
  set_progressbar();
  set_progressbar();
  assert(set_progressbar("press cancel", 1, 2) == 0, "closed");

  set_progressbar("Only cancel", "", 10, 0, 2);
  assert(set_progressbar("press pause", 10, 1) == 0, "fresh");
  assert(set_progressbar("press cancel", 10, 2) == 0, "no pause button");
  assert(set_progressbar("x", 10, 3) == 2, "cancel button");
  set_progressbar();
}

int main() {
  int64 live = host_heap_live();
  declarations();
  files();
  calendar();
  date_time();
  colour();
  progress();
  assert(host_heap_live() == live, "every host copy released");
  return 0;
}
