// _searchenv along a variable's folder list (KX_FS_SEARCH is set by the test), and
// _getmodulefilename.
#include "fs_common.as"

int main() {
  string tree = tree_path();
  string res;

  set_errno(0);
  _searchenv("b.txt", "KX_FS_SEARCH", res);
  expect_eq(res, tree + "/with space/b.txt", "found in the second folder (after a missing one)");
  _searchenv("ñ.txt", "KX_FS_SEARCH", res);
  expect_eq(res, tree + "/ünïcödé/ñ.txt", "non-ASCII name and folder");
  expect_eq(get_errno(), 0, "no error on success");

  res = "stale";
  _searchenv("not-anywhere.txt", "KX_FS_SEARCH", res);
  expect_eq(res, "", "not found");
  expect_eq(get_errno(), 0, "not found is no error");
  res = "stale";
  _searchenv("b.txt", "KX_FS_NO_SUCH_VARIABLE", res);
  expect_eq(res, "", "unset variable");
  res = "stale";
  _searchenv("", "KX_FS_SEARCH", res);
  expect_eq(res, "", "empty file name");

  // The working directory comes first, as an absolute path.
  expect_eq(_chdir(tree + "/with space"), 0, "enter a folder");
  _searchenv("c.dat", "KX_FS_NO_SUCH_VARIABLE", res);
  expect_eq(res, tree + "/with space/c.dat", "found in the working directory");
  _searchenv("../file.txt", "KX_FS_SEARCH", res);
  expect_eq(res, tree + "/file.txt", "relative name resolved");

  _searchenv("sh", "PATH", res);
  assert(res.length() > 3 && res.substr(res.length() - 3) == "/sh", "sh along PATH: " + res);

  string exe;
  _getmodulefilename(exe);
  assert(exe.length() > 7 && exe.substr(exe.length() - 7) == "/velloc", "host executable: " + exe);
  uint16 mode; uint64 size; time_t a, m, c;
  expect_eq(_stat(exe, mode, size, a, m, c), 0, "the executable exists");
  expect_eq(mode & 0xF000, 0x8000, "the executable is a file");
  return 0;
}
