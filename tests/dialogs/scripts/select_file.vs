// select_file through the real file dialog, answered by the preloaded answerer. Argument: a
// scratch folder holding a.txt and sub/. Plan:
//   dir:@/sub | filters:Text (*.txt)&All (*) | file:@/a.txt | cancel | file:@/sub/new | yes
void expect_eq(const string &in got, const string &in want, const string &in what) {
  assert(got == want, what + ": got [" + got + "], want [" + want + "]");
}

int main() {
  string dir = get_args()[0];
  int64 live = host_heap_live();

  // Open dialog in sub/ with two filters (no closing ';'), keeping the current directory.
  string folder = "unchanged";
  string file_name = "unchanged";
  string cwd_before;
  _getcwd(cwd_before);
  int r = select_file("Pick", folder, dir + "/sub", file_name, "", "Text;*.txt;All;*.*", 0x08);
  assert(r == 1, "a file was chosen");
  expect_eq(file_name, dir + "/a.txt", "chosen file");
  expect_eq(folder, dir, "its folder");
  string cwd;
  _getcwd(cwd);
  expect_eq(cwd, cwd_before, "0x08 keeps the current directory");

  // Cancelled: the plug-in leaves both outputs alone; this host hands a script's &out
  // arguments back as fresh strings, so they read empty.
  folder = "keep folder";
  file_name = "keep file";
  r = select_file("Pick", folder, dir, file_name, "x.txt", "Text;*.txt;", 0);
  assert(r == 0, "cancelled");
  expect_eq(folder, "", "folder after cancel");
  expect_eq(file_name, "", "file after cancel");

  // Initial texts of 512 units or more do not fit the dialog's buffers: refused, no dialog.
  string long_text = "";
  for (int i = 0; i < 512; ++i) long_text += "x";
  assert(select_file("Pick", folder, long_text, file_name, "", "", 0) == 0, "long folder refused");
  assert(select_file("Pick", folder, dir, file_name, long_text, "", 0) == 0, "long name refused");

  // Save dialog; 0x02, 0x10 and 0x20 are masked off: the folder given counts, no default
  // extension is added. The create question is answered Yes. The directory follows the choice.
  r = select_file("Save", folder, dir + "/sub", file_name, "", "Text;*.txt", 0x01 | 0x02 | 0x10 | 0x20);
  assert(r == 1, "saved");
  expect_eq(file_name, dir + "/sub/new", "save name without an added extension");
  expect_eq(folder, dir + "/sub", "save folder");
  _getcwd(cwd);
  expect_eq(cwd, dir + "/sub", "the current directory follows the choice");

  // Out of host memory at any of the four conversions, two buffers and the filter's closing:
  // 0, no dialog, nothing kept.
  for (int n = 1; n <= 7; ++n) {
    host_heap_fail_after(n);
    r = select_file("Pick", folder, dir, file_name, "", "Text;*.txt", 0);
    host_heap_fail_after(-1);
    assert(r == 0, "out of memory at allocation " + n);
  }
  assert(host_heap_live() == live, "every host copy released");
  return 0;
}
