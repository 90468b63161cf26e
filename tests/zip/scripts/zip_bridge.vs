// The zip script functions: write lines, list with and without a filter, read lines back,
// delete, and the failure values. The first argument is a scratch folder of this script.

void expect_eq(const string &in got, const string &in want, const string &in what) {
  assert(got == want, what + ": got [" + got + "], want [" + want + "]");
}

string[]@ list_all(const string &in archive, int full, const string &in rex) {
  string[] names;
  pointer_t h = zip_open_list(archive, full, rex);
  assert(!h.is_null(), "listing opens: " + rex);
  string name = "unchanged";
  while (zip_read_list(h, name) != 0) names.insertLast(name);
  expect_eq(name, "", "output after the last entry");
  assert(zip_read_list(h, name) == 0, "the end stays the end");
  zip_close(h);
  return names;
}

void write_lines(const string &in archive, const string &in entry, string[] lines, int cp) {
  pointer_t h = zip_open_writeline(archive, entry, cp, 0);
  assert(!h.is_null(), "write handle for " + entry);
  for (uint i = 0; i < lines.length(); ++i) {
    string line = lines[i];
    // The count is in UTF-16 units: the emoji takes two.
    int want = line == "grüße 😀" ? 8 : int(line.length());
    assert(zip_write_line(h, line) == want, "count of " + line);
  }
  zip_close(h);
}

string[]@ read_lines(const string &in archive, const string &in entry, int bom, int cp) {
  string[] lines;
  pointer_t h = zip_open_readline(archive, entry, bom, cp);
  assert(!h.is_null(), "line reader for " + entry);
  string line = "unchanged";
  while (zip_read_line(h, line) == 1) lines.insertLast(line);
  expect_eq(line, "", "output after the last line");
  zip_close(h);
  return lines;
}

string joined(string[]@ v) { return join(v, "|"); }

int main() {
  string[]@ args = get_args();
  assert(args.length() == 1, "scratch folder argument");
  string archive = args[0] + "/bridge.zip";

  write_lines(archive, "notes/a.txt", {"first", "grüße 😀", ""}, 65001);
  write_lines(archive, "notes/b.TXT", {"b"}, 1252);
  write_lines(archive, "data.bin", {}, 65001);

  expect_eq(joined(list_all(archive, 0, "")), "notes/a.txt|notes/b.TXT|data.bin", "all entries");
  expect_eq(joined(list_all(archive, 0, "\\.txt$")), "notes/a.txt|notes/b.TXT", "file names");
  expect_eq(joined(list_all(archive, 1, "^notes/A")), "notes/a.txt", "full paths");
  expect_eq(joined(list_all(archive, 0, "^notes")), "", "file names exclude folders");

  expect_eq(joined(read_lines(archive, "notes/a.txt", 1, 1252)), "first|grüße 😀|",
            "lines through the mark");
  expect_eq(joined(read_lines(archive, "notes/b.TXT", 0, 1252)), "b", "lines in cp 1252");
  expect_eq(joined(read_lines(archive, "data.bin", 0, 65001)), "", "no lines");

  // Replacing an entry, deleting, and what fails.
  write_lines(archive, "notes/b.TXT", {"new"}, 65001);
  expect_eq(joined(read_lines(archive, "notes/b.TXT", 1, 0)), "new", "replaced entry");
  assert(zip_delete(archive, "notes/a.txt") == 1, "delete an entry");
  assert(zip_delete(archive, "notes/a.txt") == 0, "delete it again");
  expect_eq(joined(list_all(archive, 0, "")), "data.bin|notes/b.TXT", "after the delete");

  assert(zip_open_list(archive, 0, "(").is_null(), "invalid expression");
  assert(zip_open_list(args[0] + "/missing.zip", 0, "").is_null(), "missing archive");
  assert(zip_open_readline(archive, "notes/a.txt", 0, 65001).is_null(), "deleted entry");
  assert(zip_open_readline(archive, "data.bin", 0, 4242).is_null(), "unknown code page");
  assert(zip_open_writeline(args[0] + "/no/such/dir.zip", "x", 65001, 0).is_null(),
         "folder missing");

  // While a writer holds the archive, nothing else opens it.
  pointer_t w = zip_open_writeline(archive, "held", 65001, 0);
  assert(!w.is_null(), "writer");
  assert(zip_open_list(archive, 0, "").is_null(), "listing while writing");
  assert(zip_delete(archive, "data.bin") == 0, "delete while writing");
  zip_close(w);

  // A null handle is refused, not followed.
  pointer_t none;
  string result = "unchanged";
  assert(zip_read_list(none, result) == 0, "read_list on null");
  expect_eq(result, "", "read_list output on null");
  result = "unchanged";
  assert(zip_read_line(none, result) == 0, "read_line on null");
  expect_eq(result, "", "read_line output on null");
  string line = "x";
  assert(zip_write_line(none, line) == 0, "write_line on null");
  zip_close(none);
  return 0;
}
