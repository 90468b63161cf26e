// _stat on files, folders, links and missing paths.
#include "fs_common.as"

int main() {
  string tree = tree_path();
  uint16 mode;
  uint64 size;
  time_t atime, mtime, ctime;

  expect_eq(_stat(tree + "/file.txt", mode, size, atime, mtime, ctime), 0, "_stat file");
  expect_eq(mode & 0xF000, 0x8000, "regular file bit");
  expect_eq(size, 10, "file size");
  assert(mtime > 1600000000 && atime > 1600000000 && ctime > 1600000000, "plausible times");

  expect_eq(_stat(tree + "/with space/a file.txt", mode, size, atime, mtime, ctime), 0, "spaces");
  expect_eq(size, 5, "size with spaces");
  expect_eq(_stat(tree + "/ünïcödé/😀.txt", mode, size, atime, mtime, ctime), 0, "non-ASCII");
  expect_eq(size, 1, "size non-ASCII");

  expect_eq(_stat(tree + "/with space", mode, size, atime, mtime, ctime), 0, "_stat folder");
  assert((mode & 0x4000) != 0, "folder has 0x4000");
  expect_eq(_stat(tree + "/linkdir", mode, size, atime, mtime, ctime), 0, "link to a folder");
  assert((mode & 0x4000) != 0, "a link is followed");

  set_errno(0);
  mode = 1; size = 1; atime = 1; mtime = 1; ctime = 1;
  expect_eq(_stat(tree + "/missing", mode, size, atime, mtime, ctime), -1, "_stat missing");
  expect_eq(get_errno(), 2, "ENOENT handed to the host");
  assert(mode == 0 && size == 0 && atime == 0 && mtime == 0 && ctime == 0, "outputs cleared");

  set_errno(0);
  expect_eq(_stat(tree + "/dangling", mode, size, atime, mtime, ctime), -1, "dangling link");
  expect_eq(get_errno(), 2, "dangling link errno");
  expect_eq(_stat(tree + "/file.txt/below", mode, size, atime, mtime, ctime), -1, "below a file");
  expect_eq(get_errno(), 20, "ENOTDIR below a file");
  expect_eq(_stat("", mode, size, atime, mtime, ctime), -1, "empty path");
  expect_eq(get_errno(), 2, "empty path errno");
  return 0;
}
