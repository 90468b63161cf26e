// Shared by the fs script tests (included, not run): the tree that make_tree.sh built and a
// scratch folder of the test's own, both passed as arguments.

string tree_path() { return get_args()[0]; }
string scratch_path() { return get_args()[1]; }

// Root reads through permission bits, so refusals cannot be shown there.
bool privileged() {
  uint16 mode; uint64 size; time_t a, m, c;
  return _stat(tree_path() + "/privileged", mode, size, a, m, c) == 0;
}

bool is_folder(const string &in path) {
  uint16 mode; uint64 size; time_t a, m, c;
  return _stat(path, mode, size, a, m, c) == 0 && (mode & 0xF000) == 0x4000;
}

void expect_eq(const string &in got, const string &in want, const string &in what) {
  assert(got == want, what + ": got '" + got + "', want '" + want + "'");
}

void expect_eq(int64 got, int64 want, const string &in what) {
  assert(got == want, what + ": got " + got + ", want " + want);
}

// A fresh scratch folder, empty.
string fresh_scratch() {
  string s = scratch_path();
  _mkdir(s);
  assert(is_folder(s), "scratch folder " + s);
  return s;
}

// Every entry of a listing, in order, as "path|attributes".
string[]@ list_all(const string &in folder, const string &in pattern) {
  string[] res;
  pointer_t h = folder_open(folder, pattern);
  assert(!h.is_null(), "folder_open " + folder + " / " + pattern);
  string entry;
  uint attr;
  while ((attr = folder_read(h, entry)) != 0) res.insertLast(entry + "|" + attr);
  folder_close(h);
  res.sortAsc();
  return res;
}

string repeat(const string &in s, int n) {
  string res;
  for (int i = 0; i < n; ++i) res += s;
  return res;
}
