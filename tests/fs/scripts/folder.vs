// folder_open, folder_read and folder_close on the tree of awkward names.
#include "fs_common.as"

const uint DIRECTORY = 0x10;
const uint HIDDEN = 0x02;
const uint READONLY = 0x01;
const uint SYMLINK = 0x400;
const uint NORMAL = 0x80;
const int ENOENT = 2;
const int EFAULT = 14;
const int ENOTDIR = 20;

void expect_list(const string &in folder, const string &in pattern, string[] want) {
  string[]@ got = list_all(folder, pattern);
  want.sortAsc();
  string g = join(got, ", ");
  string w = join(want, ", ");
  expect_eq(g, w, "listing of " + folder + " with " + pattern);
}

int main() {
  string tree = tree_path();
  bool root = privileged();

  // Full paths and attribute bits; "." and ".." never appear.
  string[] top = {tree + "/.hidden|" + HIDDEN, tree + "/dangling|" + SYMLINK,
                  tree + "/empty|" + DIRECTORY, tree + "/file.txt|" + NORMAL,
                  tree + "/linkdir|" + SYMLINK, tree + "/locked|" + (DIRECTORY | READONLY),
                  tree + "/many|" + DIRECTORY, tree + "/readonly.txt|" + READONLY,
                  tree + "/scratch|" + DIRECTORY, tree + "/wild*card?|" + DIRECTORY,
                  tree + "/with space|" + DIRECTORY, tree + "/ünïcödé|" + DIRECTORY};
  if (root) top.insertLast(tree + "/privileged|" + NORMAL);
  expect_list(tree, "*", top);

  // Patterns restrict the entries; wildcard characters in names are ordinary characters.
  expect_list(tree + "/with space", "*.txt",
              {tree + "/with space/a file.txt|" + NORMAL, tree + "/with space/b.txt|" + NORMAL});
  expect_list(tree + "/with space", "?.*",
              {tree + "/with space/b.txt|" + NORMAL, tree + "/with space/c.dat|" + NORMAL});
  expect_list(tree + "/ünïcödé", "?.txt",
              {tree + "/ünïcödé/ñ.txt|" + NORMAL, tree + "/ünïcödé/😀.txt|" + NORMAL});
  expect_list(tree + "/wild*card?", "x?y.txt",
              {tree + "/wild*card?/x*y.txt|" + NORMAL, tree + "/wild*card?/x?y.txt|" + NORMAL,
               tree + "/wild*card?/xay.txt|" + NORMAL});
  expect_list(tree + "/wild*card?", "x*y.txt",
              {tree + "/wild*card?/x*y.txt|" + NORMAL, tree + "/wild*card?/x?y.txt|" + NORMAL,
               tree + "/wild*card?/xay.txt|" + NORMAL});
  expect_list(tree + "/many", "*.log", {tree + "/many/g.log|" + NORMAL});
  expect_list(tree + "/many", "nothing*", {});
  expect_list(tree, "*.*", top);  // ".*" at the end also matches names without one
  expect_eq(list_all(tree + "/many", "f*.txt").length(), 50, "fifty matches");
  expect_eq(list_all(tree + "/many", "*").length(), 51, "fifty-one entries");
  // Through a link to a folder, the paths keep the link's name.
  expect_list(tree + "/linkdir", "c.*", {tree + "/linkdir/c.dat|" + NORMAL});

  // An empty folder: nothing at once, and nothing after the end either.
  pointer_t h = folder_open(tree + "/empty", "*");
  assert(!h.is_null(), "open empty");
  string res = "stale";
  expect_eq(folder_read(h, res), 0, "empty folder first read");
  expect_eq(res, "", "empty output at the end");
  res = "stale";
  expect_eq(folder_read(h, res), 0, "read after the end");
  expect_eq(res, "", "still empty after the end");
  folder_close(h);

  // Bad folders give null, and the script reads why through get_errno().
  const string[] bad = {"   ", "", tree + "/file.txt", tree + "/missing", tree + "/dangling"};
  const int[] why = {ENOTDIR, ENOTDIR, ENOTDIR, ENOENT, ENOENT};
  for (uint i = 0; i < bad.length(); ++i) {
    set_errno(0);
    assert(folder_open(bad[i], "*").is_null(), "null for '" + bad[i] + "'");
    expect_eq(get_errno(), why[i], "errno for '" + bad[i] + "'");
  }
  set_errno(0);
  expect_eq(folder_read(pointer_t(), res), 0, "read from a null handle");
  expect_eq(get_errno(), EFAULT, "errno of a read from a null handle");
  set_errno(0);
  folder_close(pointer_t());
  expect_eq(get_errno(), EFAULT, "errno of closing a null handle");

  // Blanks around a folder and a trailing separator do not matter.
  expect_list("  " + tree + "/with space/  ", "c.dat", {tree + "/with space/c.dat|" + NORMAL});

  // A relative folder is resolved once, at open.
  expect_eq(_chdir(tree), 0, "enter the tree");
  h = folder_open("many", "g.*");
  assert(!h.is_null(), "open relative");
  expect_eq(_chdir(tree + "/with space"), 0, "move away");
  expect_eq(folder_read(h, res), NORMAL, "read relative after moving away");
  expect_eq(res, tree + "/many/g.log", "entry of the folder at open time");
  folder_close(h);
  expect_list("..", "file.txt", {tree + "/file.txt|" + NORMAL});

  // An unreadable folder opens (it is a folder) but yields nothing, unless privileged.
  h = folder_open(tree + "/locked", "*");
  assert(!h.is_null(), "open unreadable");
  uint attr = folder_read(h, res);
  if (root) {
    expect_eq(res, tree + "/locked/secret.txt", "privileged read");
  } else {
    expect_eq(attr, 0, "unreadable folder yields nothing");
    expect_eq(res, "", "unreadable folder output");
  }
  folder_close(h);

  // Closing in the middle of a listing, and reading a null handle.
  h = folder_open(tree + "/many", "*");
  assert(folder_read(h, res) != 0, "first of many");
  folder_close(h);
  pointer_t none;
  res = "stale";
  expect_eq(folder_read(none, res), 0, "null handle");
  expect_eq(res, "", "null handle output");
  folder_close(none);
  return 0;
}
