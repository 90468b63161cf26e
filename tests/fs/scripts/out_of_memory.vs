// Every function when the host cannot copy a script string: the documented failure result,
// nothing reported, nothing leaked.
#include "fs_common.as"

int main() {
  string tree = tree_path();
  int64 live = host_heap_live();
  set_errno(0);
  host_heap_fail_after(1);

  expect_eq(_chdir(tree), -1, "_chdir");
  expect_eq(_mkdir(tree + "/never"), -1, "_mkdir");
  expect_eq(_rmdir(tree + "/empty"), -1, "_rmdir");
  // (The engine hands &out arguments over as fresh temporaries, so "untouched" is not
  // visible from a script.)
  uint16 mode; uint64 size; time_t a, m, c;
  expect_eq(_stat(tree + "/file.txt", mode, size, a, m, c), -1, "_stat");
  string res = "stale";
  _searchenv("b.txt", "KX_FS_SEARCH", res);
  expect_eq(res, "", "_searchenv");
  assert(folder_open(tree, "*").is_null(), "folder_open");
  string[] fns = {"strfile", "strfolder", "relative", "absolute", "append"};
  for (uint i = 0; i < fns.length(); ++i) {
    res = "stale";
    if (i == 0) strfile(res, tree + "/file.txt");
    if (i == 1) strfolder(res, tree + "/file.txt");
    if (i == 2) path_relative(res, "/a/b", "/a");
    if (i == 3) path_absolute(res, "b", "/a");
    if (i == 4) path_append(res, "/a", "b");
    expect_eq(res, "", fns[i]);
  }
  expect_eq(get_errno(), 0, "nothing handed to the host");

  // The second conversion failing releases the first.
  for (int n = 2; n <= 3; ++n) {
    host_heap_fail_after(n);
    _searchenv("b.txt", "KX_FS_SEARCH", res);
    pointer_t h = folder_open(tree, "*");
    if (!h.is_null()) folder_close(h);
    host_heap_fail_after(n);
    path_relative(res, "/a/b", "/a");
    host_heap_fail_after(n);
    path_append(res, "/a", "b");
  }
  host_heap_fail_after(-1);
  expect_eq(host_heap_live(), live, "no host copies left behind");

  // The directory is untouched and everything works again.
  expect_eq(_stat(tree + "/empty", mode, size, a, m, c), 0, "works again");
  return 0;
}
