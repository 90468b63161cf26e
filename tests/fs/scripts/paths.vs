// strfile, strfolder, path_relative, path_absolute and path_append. Each case is
// function, first input, second input, expected output; "T" at the start of a text stands for
// the test tree.
#include "fs_common.as"

string t(const string &in s) {
  return s.length() > 0 && s[0] == 0x54 ? tree_path() + s.substr(1) : s;
}

string run(const string &in fn, const string &in a, const string &in b) {
  string res = "stale";
  if (fn == "strfile") strfile(res, a);
  else if (fn == "strfolder") strfolder(res, a);
  else if (fn == "relative") path_relative(res, a, b);
  else if (fn == "absolute") path_absolute(res, a, b);
  else if (fn == "append") path_append(res, a, b);
  else assert(false, "unknown function " + fn);
  return res;
}

int main() {
  // The working directory is the tree, for the relative cases.
  expect_eq(_chdir(tree_path()), 0, "enter the tree");
  string[][] cases = {
      // A folder has no file part; a file path has one whether or not it exists.
      {"strfile", "T/with space", "", ""},
      {"strfile", "T/with space/", "", ""},
      {"strfile", "T/linkdir", "", ""},
      {"strfile", "/", "", ""},
      {"strfile", "T/file.txt", "", "file.txt"},
      {"strfile", "/dir/file.txt", "", "file.txt"},
      {"strfile", "  /x/y z.txt  ", "", "y z.txt"},
      {"strfile", "T/ünïcödé/ñ.txt", "", "ñ.txt"},
      {"strfile", "T/dangling", "", "dangling"},
      {"strfile", "name", "", "name"},
      {"strfile", "", "", ""},
      {"strfile", "/missing/", "", "missing/"},
      // The nearest existing folder, without a trailing separator.
      {"strfolder", "T/file.txt", "", "T"},
      {"strfolder", "T/with space/no/such/deeper.txt", "", "T/with space"},
      {"strfolder", "T/with space", "", "T/with space"},
      {"strfolder", "T/with space/  ", "", "T/with space"},
      {"strfolder", "T/with space/../many/none", "", "T/many"},
      {"strfolder", "T/dangling/x", "", "T"},
      {"strfolder", "T/ünïcödé/😀.txt", "", "T/ünïcödé"},
      {"strfolder", "/", "", "/"},
      {"strfolder", "/no-such-top-folder/a/b", "", "/"},
      {"strfolder", "many/f00.txt", "", "many"},
      {"strfolder", "no-such/x", "", ""},
      {"strfolder", "./no-such/x.txt", "", "."},  // a leading dot is kept as written
      {"strfolder", "./with space/../file.txt", "", "./with space/.."},
      {"strfolder", "", "", ""},
      {"strfolder", "    ", "", ""},
      // Relative to a base folder; without a common root, the canonical path.
      {"relative", "T/many/f00.txt", "T", "./many/f00.txt"},
      {"relative", "T/many", "T/with space", "../many"},
      {"relative", "/a/b/../c", "/a", "./c"},
      {"relative", "/a", "/a", "."},
      {"relative", "/a", "/a/b/c", "../.."},
      {"relative", "/ä ö/ü", "/ä ö", "./ü"},
      {"relative", "rel/./x", "/a", "rel/x"},
      {"relative", "/a/./b", "rel", "/a/b"},
      {"relative", "", "/a", ""},
      {"relative", "/a", "", ""},
      // Absolute paths come back unchanged; relative ones are joined and made canonical.
      {"absolute", "/x/../y", "/base", "/x/../y"},
      {"absolute", "sub/./f.txt", "/base/dir", "/base/dir/sub/f.txt"},
      {"absolute", "../f", "/base/dir", "/base/f"},
      {"absolute", "ü z", "/b a", "/b a/ü z"},
      {"absolute", "", "/b", ""},
      {"absolute", "x", "", ""},
      // Joined and canonical.
      {"append", "/a/b", "../c/./d", "/a/c/d"},
      {"append", "/a", "", "/a"},
      {"append", "", "x", "x"},
      {"append", "/a", "/b", "/a/b"},
      {"append", "/", "..", "/"},
      {"append", "a", "../..", ".."},
      {"append", "/with space/", "*.txt", "/with space/*.txt"}};
  for (uint i = 0; i < cases.length(); ++i) {
    const string[]@ c = cases[i];
    expect_eq(run(c[0], t(c[1]), t(c[2])), t(c[3]), c[0] + "('" + c[1] + "', '" + c[2] + "')");
  }
  set_errno(0);
  string res;
  strfolder(res, "/no/such/thing");
  path_relative(res, "x", "/y");
  expect_eq(get_errno(), 0, "path functions report nothing");
  return 0;
}
