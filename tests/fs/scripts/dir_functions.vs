// _getcwd, _chdir, _mkdir and _rmdir: main paths, odd names and the errno handed to the host.
#include "fs_common.as"

const int ENOENT = 2;
const int EEXIST = 17;
const int ENOTDIR = 20;
const int ENOTEMPTY = 39;
const int ERANGE = 34;

int main() {
  string scratch = fresh_scratch();
  string start;
  expect_eq(_getcwd(start), 0, "_getcwd");
  assert(start.length() > 0 && start[0] == 0x2F, "_getcwd gives an absolute path: " + start);

  // Names with spaces and non-ASCII characters, made, entered, left and removed.
  string odd = scratch + "/a folder ünïcödé 😀";
  set_errno(0);
  expect_eq(_mkdir(odd), 0, "_mkdir odd name");
  expect_eq(get_errno(), 0, "no error after success");
  expect_eq(_mkdir(odd), -1, "_mkdir existing");
  expect_eq(get_errno(), EEXIST, "_mkdir existing errno");
  expect_eq(_mkdir(scratch + "/no/such/parent"), -1, "_mkdir below a missing folder");
  expect_eq(get_errno(), ENOENT, "_mkdir missing parent errno");

  expect_eq(_chdir(odd), 0, "_chdir odd name");
  string here;
  expect_eq(_getcwd(here), 0, "_getcwd after _chdir");
  expect_eq(here, odd, "_getcwd is the folder entered");
  expect_eq(_mkdir("relative"), 0, "_mkdir relative to the working directory");
  expect_eq(_chdir("relative"), 0, "_chdir relative");
  expect_eq(_chdir(".."), 0, "_chdir ..");
  expect_eq(_rmdir("relative"), 0, "_rmdir relative");

  set_errno(0);
  expect_eq(_chdir(tree_path() + "/file.txt"), -1, "_chdir into a file");
  expect_eq(get_errno(), ENOTDIR, "_chdir into a file errno");
  expect_eq(_chdir(tree_path() + "/dangling"), -1, "_chdir through a dangling link");
  expect_eq(get_errno(), ENOENT, "_chdir dangling errno");
  expect_eq(_chdir(tree_path() + "/linkdir"), 0, "_chdir through a link");

  // A working directory too long for the 1023-character buffer.
  string deep = odd;
  for (int i = 0; i < 6; ++i) {
    deep += "/" + repeat("d", 200);
    expect_eq(_mkdir(deep), 0, "_mkdir deep " + i);
  }
  expect_eq(_chdir(deep), 0, "_chdir deep");
  set_errno(0);
  string res = "stale";
  expect_eq(_getcwd(res), ERANGE, "_getcwd too long");
  expect_eq(res, "", "_getcwd too long output");
  expect_eq(get_errno(), ERANGE, "_getcwd too long errno");
  expect_eq(_chdir(start), 0, "_chdir back");
  for (int i = 0; i < 6; ++i) {
    expect_eq(_rmdir(deep), 0, "_rmdir deep " + i);
    deep = deep.substr(0, deep.length() - 201);
  }

  expect_eq(_mkdir(odd + "/x"), 0, "_mkdir inside");
  set_errno(0);
  expect_eq(_rmdir(odd), -1, "_rmdir not empty");
  expect_eq(get_errno(), ENOTEMPTY, "_rmdir not empty errno");
  expect_eq(_rmdir(odd + "/x"), 0, "_rmdir inner");
  expect_eq(_rmdir(odd), 0, "_rmdir odd name");
  expect_eq(_rmdir(odd), -1, "_rmdir gone");
  expect_eq(get_errno(), ENOENT, "_rmdir gone errno");
  expect_eq(_rmdir(""), -1, "_rmdir empty");
  expect_eq(_rmdir(scratch), 0, "scratch removed");
  return 0;
}
