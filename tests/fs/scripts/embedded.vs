// The folder and path helpers of the embedded program.
#include "fs_common.as"

import string[]@ folder_list(const string &in, const string &in, uint, uint) from ".Kestrix";
import string[]@ folder_files(const string &in, const string &in) from ".Kestrix";
import string[]@ folder_subfolders(const string &in) from ".Kestrix";
import string[]@ folder_walk(const string &in, const string &in) from ".Kestrix";
import bool path_exists(const string &in) from ".Kestrix";
import bool path_is_folder(const string &in) from ".Kestrix";
import string path_extension(const string &in) from ".Kestrix";
import int mkdir_all(const string &in) from ".Kestrix";

// A tree of folders in folders, walked with patterns that take every name and with one that
// does not: one sorted list of full paths, nothing twice, nothing of a folder left out.
void walk_nested() {
  const string w = fresh_scratch() + "/walk";
  const string[] folders = {w + "/b/c", w + "/a", w + "/b/d"};
  for (uint i = 0; i < folders.length(); ++i) expect_eq(mkdir_all(folders[i]), 0, folders[i]);
  const string[] files = {w + "/z.txt", w + "/b/m.txt", w + "/b/c/k.txt", w + "/a/q.dat",
                          w + "/B.txt"};
  for (uint i = 0; i < files.length(); ++i) {
    file f;
    expect_eq(f.open(files[i], "w"), 0, "write " + files[i]);
    f.close();
  }
  const string every = w + "/B.txt|" + w + "/a/q.dat|" + w + "/b/c/k.txt|" + w + "/b/m.txt|" +
                       w + "/z.txt";
  expect_eq(join(folder_walk(w, "*"), "|"), every, "walk *");
  expect_eq(join(folder_walk(w, ""), "|"), every, "walk with an empty pattern");
  expect_eq(join(folder_walk(w, "*.*"), "|"), every, "walk *.*");
  expect_eq(join(folder_walk(w, "*.txt"), "|"),
            w + "/B.txt|" + w + "/b/c/k.txt|" + w + "/b/m.txt|" + w + "/z.txt", "walk *.txt");
  expect_eq(join(folder_walk(w + "/b", "?.txt"), "|"), w + "/b/c/k.txt|" + w + "/b/m.txt",
            "walk below");
  filesystem fs;
  for (uint i = 0; i < files.length(); ++i) expect_eq(fs.deleteFile(files[i]), 0, "delete");
  for (uint i = 0; i < folders.length(); ++i) expect_eq(_rmdir(folders[i]), 0, "rmdir");
  expect_eq(_rmdir(w + "/b"), 0, "rmdir b");
  expect_eq(_rmdir(w), 0, "rmdir walk");
}

int main() {
  string tree = tree_path();
  expect_eq(join(folder_files(tree + "/with space", "*.txt"), "|"),
            tree + "/with space/a file.txt|" + tree + "/with space/b.txt", "folder_files");
  expect_eq(folder_files(tree + "/many", "*").length(), 51, "folder_files many");
  expect_eq(folder_files(tree + "/missing", "*").length(), 0, "folder_files missing");
  expect_eq(join(folder_list(tree, "*", 0x02, 0), "|"), tree + "/.hidden", "hidden entries");
  expect_eq(join(folder_list(tree, "*", 0x400, 0), "|"), tree + "/dangling|" + tree + "/linkdir",
            "links");
  string[]@ subs = folder_subfolders(tree);
  assert(subs.find(tree + "/ünïcödé") >= 0 && subs.find(tree + "/linkdir") < 0, "subfolders");

  string[]@ txt = folder_walk(tree + "/wild*card?", "x?y.txt");
  expect_eq(txt.length(), 3, "walk with wildcard names");
  expect_eq(folder_walk(tree + "/ünïcödé", "*.txt").length(), 2, "walk non-ASCII");
  expect_eq(folder_walk(tree + "/missing", "*").length(), 0, "walk a missing folder");
  walk_nested();

  assert(path_exists(tree + "/file.txt") && path_exists(tree + "/linkdir"), "path_exists");
  assert(!path_exists(tree + "/dangling") && !path_exists(tree + "/nope"), "path_exists missing");
  assert(path_is_folder(tree + "/linkdir") && !path_is_folder(tree + "/file.txt"), "is_folder");
  expect_eq(path_extension("/a.b/c.tar.gz"), "gz", "extension");
  expect_eq(path_extension("/a.b/c"), "", "no extension");
  expect_eq(path_extension(tree + "/.hidden"), "", "dot file");

  string deep = fresh_scratch() + "/one/twö/three";
  expect_eq(mkdir_all(deep), 0, "mkdir_all");
  assert(path_is_folder(deep), "made");
  expect_eq(mkdir_all(deep), 0, "mkdir_all again");
  expect_eq(mkdir_all(tree + "/file.txt/below"), -1, "mkdir_all below a file");
  string[] made = {deep, scratch_path() + "/one/twö", scratch_path() + "/one", scratch_path()};
  for (uint i = 0; i < made.length(); ++i) expect_eq(_rmdir(made[i]), 0, "remove " + made[i]);
  return 0;
}
