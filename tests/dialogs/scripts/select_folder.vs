// select_folder through the real folder browser, answered by the preloaded answerer. Argument:
// a scratch folder holding sub/. Plan:
//   dir:@/sub | folder: | folder:made | yes | folder:typed/two | yes | cancel
void expect_eq(const string &in got, const string &in want, const string &in what) {
  assert(got == want, what + ": got [" + got + "], want [" + want + "]");
}

int main() {
  string dir = get_args()[0];
  int64 live = host_heap_live();

  // A trailing separator and blanks are no obstacle; OK takes the selection.
  string folder = "unchanged";
  int r = select_folder("Choose", folder, "  " + dir + "/sub/ ", 0);
  assert(r == 1, "chosen");
  expect_eq(folder, dir + "/sub", "selection");

  // New style: a typed name that does not exist is offered for making; Yes makes it, with any
  // missing folder above it, and returns it.
  uint16 mode;
  uint64 size;
  time_t a, m, c;
  array<string> typed = {"made", "typed/two"};
  for (uint i = 0; i < typed.length(); ++i) {
    r = select_folder("Choose", folder, dir + "/sub", 0x08);
    assert(r == 1, "chosen after making " + typed[i]);
    expect_eq(folder, dir + "/sub/" + typed[i], "the made folder");
    assert(_stat(folder, mode, size, a, m, c) == 0 && (mode & 0x4000) != 0,
           "the folder exists: " + typed[i]);
  }

  folder = "keep";
  r = select_folder("Choose", folder, dir, 0x0F);
  assert(r == 0, "cancelled");
  expect_eq(folder, "", "output after cancel (a fresh &out string)");

  string long_text = "";
  for (int i = 0; i < 600; ++i) long_text += "y";
  assert(select_folder("Choose", folder, long_text, 0) == 0, "long folder refused");

  for (int n = 1; n <= 3; ++n) {
    host_heap_fail_after(n);
    r = select_folder("Choose", folder, dir, 0);
    host_heap_fail_after(-1);
    assert(r == 0, "out of memory at allocation " + n);
  }
  assert(host_heap_live() == live, "every host copy released");
  return 0;
}
