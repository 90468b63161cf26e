// Renames every *.JPG below a folder to *.jpg: velloc rename_ext.vs FOLDER [FROM] [TO]
#include "walk.as"

int main() {
  string[]@ args = get_args();
  if (args.length() < 1) {
    eprint("usage: rename_ext.vs FOLDER [FROM] [TO]");
    return 2;
  }
  string from = args.length() > 1 ? args[1] : ".JPG";
  string to = args.length() > 2 ? args[2] : ".jpg";
  string[] paths;
  walk_files(args[0], paths);
  filesystem fs;
  int failed = 0;
  for (uint i = 0; i < paths.length(); ++i) {
    string p = paths[i];
    if (p.length() <= from.length() || p.substr(p.length() - from.length()) != from) continue;
    string target = p.substr(0, p.length() - from.length()) + to;
    if (fs.move(p, target) == 0) {
      print(relative_to(args[0], p) + " -> " + relative_to(args[0], target));
    } else {
      eprint("cannot rename " + p + ": errno " + get_errno());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
