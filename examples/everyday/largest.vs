// The largest files below a folder: velloc largest.vs FOLDER [COUNT]
#include "walk.as"

class Sized {
  int64 size;
  string path;
}

int main() {
  string[]@ args = get_args();
  if (args.length() < 1) {
    eprint("usage: largest.vs FOLDER [COUNT]");
    return 2;
  }
  uint64 count = 10;
  if (args.length() > 1) count = parseUInt(args[1]);
  string[] paths;
  walk_files(args[0], paths);
  filesystem fs;
  Sized@[] files;
  for (uint i = 0; i < paths.length(); ++i) {
    Sized s;
    s.size = fs.getSize(paths[i]);
    s.path = relative_to(args[0], paths[i]);
    files.insertLast(s);
  }
  files.sort(function(a, b) { return a.size > b.size || (a.size == b.size && a.path < b.path); });
  for (uint i = 0; i < files.length() && i < count; ++i)
    print(formatInt(files[i].size, "", 10) + "  " + files[i].path);
  return 0;
}
