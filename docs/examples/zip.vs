// Write a text entry into an archive, list the archive, read the entry back, delete it.
// Leaves kx_example.zip in the working directory.
int main() {
  const string archive = "kx_example.zip";
  pointer_t writer = zip_open_writeline(archive, "notes/hello.txt", 65001, 0);  // UTF-8, optimal
  assert(!writer.is_null(), "opened for writing");
  zip_write_line(writer, "first line");
  zip_write_line(writer, "zweite Zeile: \u00e4\u00f6\u00fc");
  zip_close(writer);  // the archive is complete now

  pointer_t list = zip_open_list(archive, 0, "\\.txt$");  // file names ending in .txt
  string entry;
  while (zip_read_list(list, entry) != 0) print("entry: " + entry);
  zip_close(list);

  pointer_t reader = zip_open_readline(archive, "notes/hello.txt", 1, 65001);
  string line;
  int lines = 0;
  while (zip_read_line(reader, line) != 0) {
    print(line);
    lines++;
  }
  zip_close(reader);
  assert(lines == 2, "two lines");
  assert(zip_delete(archive, "notes/hello.txt") == 1, "deleted");
  return 0;
}
