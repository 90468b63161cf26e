// The zip script functions hand the service's errno to the host: 0 at a normal end, EIO for a
// damaged entry, ENOTSUP for a method the library does not read, ENOENT for a missing entry.
// damaged.zip is made by make_fixtures.py.
const int ENOENT = 2;
const int EIO = 5;
const int ENOTSUP = 95;

string read_all(const string &in entry, int &out err) {
  pointer_t h = zip_open_readline("damaged.zip", entry, 0, 65001);
  assert(!h.is_null(), "line reader for " + entry);
  string text, line;
  set_errno(0);
  while (zip_read_line(h, line) == 1) text += line + "|";
  err = get_errno();
  zip_close(h);
  return text;
}

int main() {
  int err = -1;
  assert(read_all("good.txt", err) == "one|two|", "good entry");
  assert(err == 0, "errno after a good entry: " + err);
  read_all("bad.txt", err);
  assert(err == EIO, "errno after a damaged entry: " + err);

  set_errno(0);
  assert(zip_open_readline("damaged.zip", "lzma.txt", 0, 65001).is_null(), "lzma entry");
  assert(get_errno() == ENOTSUP, "errno for an lzma entry: " + get_errno());
  set_errno(0);
  assert(zip_open_readline("damaged.zip", "missing.txt", 0, 65001).is_null(), "missing entry");
  assert(get_errno() == ENOENT, "errno for a missing entry: " + get_errno());

  // A listing shows all three.
  pointer_t l = zip_open_list("damaged.zip", 0, "");
  assert(!l.is_null(), "listing");
  string name, names;
  set_errno(0);
  while (zip_read_list(l, name) != 0) names += name + "|";
  assert(get_errno() == 0, "errno after a listing: " + get_errno());
  zip_close(l);
  assert(names == "good.txt|bad.txt|lzma.txt|", "listed: " + names);
  return 0;
}
