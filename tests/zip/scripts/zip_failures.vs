// Failures a script must be able to tell from success: an archive in use (EBUSY), a line the
// entry's code page cannot hold (0, nothing written), an archive that could not be written at
// close (errno set, the reason on the host's messages). The argument is a scratch folder.
const int ENOENT = 2;
const int EBUSY = 16;

void expect_busy(bool refused, const string &in what) {
  assert(refused, what + " must be refused");
  assert(get_errno() == EBUSY, what + ": errno " + get_errno() + ", want EBUSY");
  set_errno(0);
}

int main() {
  string[]@ args = get_args();
  assert(args.length() == 1, "scratch folder argument");
  string archive = args[0] + "/busy.zip";

  pointer_t w = zip_open_writeline(archive, "first.txt", 65001, 0);
  assert(!w.is_null(), "first writer");
  assert(zip_write_line(w, "one") == 3, "a line");
  zip_close(w);

  // While this process writes the archive, every other use of it is refused as busy.
  w = zip_open_writeline(archive, "second.txt", 65001, 0);
  assert(!w.is_null(), "second writer");
  set_errno(0);
  expect_busy(zip_open_list(archive, 0, "").is_null(), "a listing");
  expect_busy(zip_open_list(archive, 1, "txt").is_null(), "a filtered listing");
  expect_busy(zip_open_readline(archive, "first.txt", 0, 65001).is_null(), "a line reader");
  expect_busy(zip_open_writeline(archive, "third.txt", 65001, 0).is_null(), "another writer");
  expect_busy(zip_delete(archive, "first.txt") == 0, "a delete");
  zip_close(w);
  assert(get_errno() == 0, "a good close leaves errno 0: " + get_errno());

  // A reader holds it against writers, too.
  pointer_t r = zip_open_readline(archive, "first.txt", 0, 65001);
  assert(!r.is_null(), "reader");
  expect_busy(zip_open_writeline(archive, "third.txt", 65001, 0).is_null(), "a writer past a reader");
  zip_close(r);

  // Code page 1252 has no 日本: its default character '?' stands in, as in the platform's writer.
  w = zip_open_writeline(archive, "ansi.txt", 1252, 0);
  assert(!w.is_null(), "1252 writer");
  assert(zip_write_line(w, "日本") == 2, "a line 1252 cannot hold");
  assert(zip_write_line(w, "café") == 4, "a line it can");
  zip_close(w);
  r = zip_open_readline(archive, "ansi.txt", 0, 1252);
  assert(!r.is_null(), "1252 reader");
  string line, all;
  while (zip_read_line(r, line) == 1) all += line + "|";
  zip_close(r);
  assert(all == "??|café|", "1252 entry: " + all);

  // The folder of a new archive is gone by the close: the entry cannot be written, and the
  // script learns it.
  string gone = args[0] + "/gone";
  assert(_mkdir(gone) == 0, "folder made");
  w = zip_open_writeline(gone + "/new.zip", "lost.txt", 65001, 0);
  assert(!w.is_null(), "writer in the folder");
  assert(zip_write_line(w, "never stored") == 12, "a line");
  assert(_rmdir(gone) == 0, "folder removed under the writer");
  set_errno(0);
  zip_close(w);
  assert(get_errno() == ENOENT, "errno after a close that could not write: " + get_errno());
  return 0;
}
