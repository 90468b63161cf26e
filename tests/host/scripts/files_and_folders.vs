// file and filesystem: every failure gives its result and the C run-time's reason in get_errno();
// lines, binary numbers and positions read back what was written.
const int ENOENT = 2, EBADF = 9, EEXIST = 17, ENOTDIR = 20, EISDIR = 21, EINVAL = 22;
const int ENOTEMPTY = 39;

void expect_errno(int result, int want_result, int want_errno, const string &in what) {
  int e = get_errno();
  assert(result == want_result && e == want_errno,
         what + ": " + result + " errno " + e + ", expected " + want_result + " errno " + want_errno);
}

string scratch;

void opening() {
  file f;
  expect_errno(f.open(scratch + "/missing/x", "r"), -1, ENOENT, "missing folder");
  expect_errno(f.open(scratch + "/none.txt", "r"), -1, ENOENT, "missing file");
  expect_errno(f.open(scratch, "r"), -1, EISDIR, "a folder");
  expect_errno(f.open(scratch + "/t.txt", "rw"), -1, EINVAL, "unknown mode");
  expect_errno(f.close(), -1, EBADF, "close with nothing open");
  assert(f.readLine() == "" && get_errno() == EBADF, "read with nothing open");
  expect_errno(f.writeString("x"), -1, EBADF, "write with nothing open");
  assert(f.isEndOfFile(), "nothing open is at the end");
  expect_errno(f.open(scratch + "/t.txt", "w"), 0, 0, "create");
  expect_errno(f.open(scratch + "/t.txt", "w"), 0, 0, "open again closes the first");
  f.close();
}

void lines() {
  file f;
  f.open(scratch + "/lines.txt", "w");
  assert(f.writeString("one\n\nthree\r\nlast without end") == 28, "bytes written");
  assert(f.close() == 0, "close");
  f.open(scratch + "/lines.txt", "r");
  assert(f.getSize() == 28, "size");
  string[] got;
  while (!f.isEndOfFile()) got.insertLast(f.readLine());
  assert(got.length() == 4, "four lines, none past the end: " + got.length());
  assert(got[0] == "one\n" && got[1] == "\n" && got[2] == "three\r\n", "line ends kept");
  assert(got[3] == "last without end", "the last line");
  assert(f.readLine() == "" && get_errno() == 0, "past the end");
  expect_errno(f.setPos(4), 0, 0, "setPos");
  assert(f.getPos() == 4 && f.readString(5) == "\nthre", "readString after setPos");
  expect_errno(f.movePos(-2), 0, 0, "movePos back");
  assert(f.readString(2) == "re", "read after movePos");
  expect_errno(f.setPos(-1), -1, EINVAL, "negative position");
  expect_errno(f.movePos(-100), -1, EINVAL, "before the start");
  assert(f.readString(1000000000).length() == 19, "a huge count reads what is there");
  f.close();

  f.open(scratch + "/lines.txt", "a");
  f.writeString("\nappended");
  f.close();
  f.open(scratch + "/lines.txt", "r");
  assert(f.readString(100).findFirst("last without end\nappended") == 12, "appended");
  f.close();
}

void numbers() {
  file f;
  f.open(scratch + "/n.bin", "w");
  int64[] ints = {0, -1, 127, -128, 32767, -32768, 0x7FFFFFFFFFFFFFFF, -0x7FFFFFFFFFFFFFFF - 1};
  uint[] widths = {1, 1, 1, 1, 2, 2, 8, 8};
  for (uint i = 0; i < ints.length(); ++i) assert(f.writeInt(ints[i], widths[i]) == int(widths[i]), "int");
  f.mostSignificantByteFirst = true;
  assert(f.writeUInt(0x010203, 3) == 3, "3 bytes big-endian");
  assert(f.writeFloat(1.5f) == 4 && f.writeDouble(-0.1) == 8, "float and double");
  expect_errno(f.writeUInt(1, 9), -1, EINVAL, "9 bytes");
  expect_errno(f.writeInt(1, 0), -1, EINVAL, "0 bytes");
  f.close();

  f.open(scratch + "/n.bin", "r");
  f.mostSignificantByteFirst = false;  // the object keeps its byte order across opens
  assert(f.getSize() == 1 + 1 + 1 + 1 + 2 + 2 + 8 + 8 + 3 + 4 + 8, "size of the numbers");
  for (uint i = 0; i < ints.length(); ++i)
    assert(f.readInt(widths[i]) == ints[i], "int " + i + " reads back");
  f.mostSignificantByteFirst = true;
  assert(f.readUInt(3) == 0x010203, "big-endian 3 bytes");
  assert(f.readFloat() == 1.5f && f.readDouble() == -0.1, "float and double read back");
  assert(f.readInt(2) == 0, "at the end");
  f.setPos(0);
  assert(f.readUInt(9) == 0 && get_errno() == EINVAL, "9 bytes");
  f.mostSignificantByteFirst = false;
  f.setPos(0);
  assert(f.readUInt(2) == 0xFF00, "little-endian 0, -1");
  f.close();
}

void folders() {
  filesystem fs;
  assert(fs.changeCurrentPath(scratch), "into the scratch folder");
  assert(fs.getCurrentPath() == scratch, "current path: " + fs.getCurrentPath());
  expect_errno(fs.makeDir("sub"), 0, 0, "makeDir");
  expect_errno(fs.makeDir("sub"), -1, EEXIST, "makeDir twice");
  expect_errno(fs.makeDir("no/such/parent"), -1, ENOENT, "makeDir without parent");
  assert(fs.isDir("sub") && !fs.isDir("lines.txt") && !fs.isDir("nothing"), "isDir");
  expect_errno(fs.copyFile("lines.txt", "sub/copy.txt"), 0, 0, "copy");
  assert(fs.getSize("sub/copy.txt") == fs.getSize("lines.txt"), "copied whole");
  expect_errno(fs.copyFile("missing.txt", "sub/x.txt"), -1, ENOENT, "copy a missing file");
  expect_errno(fs.copyFile("sub", "x.txt"), -1, EISDIR, "copy a folder");
  assert(fs.getSize("x.txt") < 0, "nothing made by the failed copy");
  expect_errno(fs.copyFile("lines.txt", "no/such/x.txt"), -1, ENOENT, "copy into a missing folder");
  expect_errno(fs.removeDir("sub"), -1, ENOTEMPTY, "removeDir of a full folder");
  expect_errno(fs.removeDir("lines.txt"), -1, ENOTDIR, "removeDir of a file");
  expect_errno(fs.deleteFile("sub"), -1, EISDIR, "deleteFile of a folder");
  expect_errno(fs.move("sub/copy.txt", "moved.txt"), 0, 0, "move");
  expect_errno(fs.move("sub/copy.txt", "moved.txt"), -1, ENOENT, "move again");
  assert(fs.getSize("moved.txt") > 0 && fs.getSize("sub/copy.txt") == -1, "moved");
  string[]@ dirs = fs.getDirs();
  string[]@ files = fs.getFiles();
  assert(dirs.length() == 1 && dirs[0] == "sub", "getDirs");
  assert(files.find("lines.txt") >= 0 && files.find("moved.txt") >= 0 && files.find("sub") < 0,
         "getFiles");
  for (uint i = 1; i < files.length(); ++i) assert(files[i - 1] < files[i], "sorted");
  assert(fs.changeCurrentPath("sub") && fs.getCurrentPath() == scratch + "/sub", "down");
  assert(fs.changeCurrentPath("..") && fs.getCurrentPath() == scratch, "up: " + fs.getCurrentPath());
  assert(!fs.changeCurrentPath("lines.txt") && get_errno() == ENOTDIR, "into a file");
  assert(!fs.changeCurrentPath("nothing") && get_errno() == ENOENT, "into nothing");
  assert(fs.getCurrentPath() == scratch, "a failed change stays");
  expect_errno(fs.removeDir("sub"), 0, 0, "removeDir of the empty folder");
  expect_errno(fs.deleteFile("moved.txt"), 0, 0, "deleteFile");
  expect_errno(int(fs.getSize("moved.txt")), -1, ENOENT, "getSize of what is gone");

  datetime before;
  file f;
  f.open(scratch + "/dated.txt", "w");
  f.close();
  datetime made = fs.getCreateDateTime("dated.txt"), written = fs.getModifyDateTime("dated.txt");
  datetime after;
  assert(!(written < before - 2) && !(after + 2 < written), "modify time is now");
  assert(!(made < before - 2) && !(after + 2 < made), "create time is now");
  datetime none = fs.getModifyDateTime("nothing");
  assert(get_errno() == ENOENT && none.year == 1970, "time of nothing");
}

int main() {
  filesystem fs;
  // In the build tree, not beside the script.
  string base = has_env("KX_BUILD_DIR") ? getenv("KX_BUILD_DIR") : "/tmp";
  scratch = base + "/kx_files_scratch";
  fs.makeDir(scratch);
  opening();
  lines();
  numbers();
  folders();
  // Leave nothing behind.
  fs.changeCurrentPath(scratch);
  string[]@ left = fs.getFiles();
  for (uint i = 0; i < left.length(); ++i) fs.deleteFile(left[i]);
  fs.changeCurrentPath("..");
  assert(fs.removeDir(scratch) == 0, "scratch removed");
  return 0;
}
