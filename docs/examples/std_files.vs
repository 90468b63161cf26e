// Files, folders and dates: the file, filesystem and datetime types.
int main() {
  file f;
  assert(f.open("kx_example_notes.txt", "w") == 0, "open for writing");
  f.writeString("first line\nsecond line\n");
  assert(f.close() == 0, "every byte reached the disk");  // a full disk fails here

  assert(f.open("kx_example_notes.txt", "r") == 0, "open for reading");
  int lines = 0;
  while (!f.isEndOfFile()) {
    string line = f.readLine();  // with its "\n"
    ++lines;
  }
  f.close();
  print(lines + " lines");  // 2
  assert(lines == 2, "two lines");

  assert(f.open("no_such_folder/x.txt", "r") < 0, "missing");
  print("errno " + get_errno());  // 2, ENOENT

  f.open("kx_example_numbers.bin", "w");
  f.mostSignificantByteFirst = true;  // big-endian
  f.writeUInt(0x1234, 2);
  f.writeDouble(0.1);
  f.close();
  f.open("kx_example_numbers.bin", "r");
  f.mostSignificantByteFirst = true;
  assert(f.readUInt(2) == 0x1234 && f.readDouble() == 0.1, "numbers read back");
  f.close();

  filesystem fs;
  assert(fs.copyFile("kx_example_notes.txt", "kx_example_copy.txt") == 0, "copy");
  assert(fs.getSize("kx_example_copy.txt") == 23, "size");
  assert(fs.move("kx_example_copy.txt", "kx_example_moved.txt") == 0, "rename");
  assert(fs.deleteFile("kx_example_moved.txt") == 0, "delete");
  assert(fs.deleteFile("kx_example_moved.txt") < 0 && get_errno() == 2, "already gone");
  fs.makeDir("kx_example_dir");
  assert(fs.isDir("kx_example_dir"), "made");
  assert(fs.removeDir("kx_example_dir") == 0, "removed");

  string[]@ names = fs.getFiles();  // of the current folder, sorted
  assert(names.find("kx_example_notes.txt") >= 0, "listed");

  datetime written = fs.getModifyDateTime("kx_example_notes.txt");
  datetime now;
  assert(now - written < 3600, "written within the hour");
  print("written " + written.year + "-" + written.month + "-" + written.day + " (UTC)");
  return 0;
}
