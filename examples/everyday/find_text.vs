// Lines that contain a text, in every file below a folder: velloc find_text.vs TEXT FOLDER
#include "walk.as"

int main() {
  string[]@ args = get_args();
  if (args.length() < 2) {
    eprint("usage: find_text.vs TEXT FOLDER");
    return 2;
  }
  string[] paths;
  walk_files(args[1], paths);
  int found = 0;
  file f;
  for (uint i = 0; i < paths.length(); ++i) {
    if (f.open(paths[i], "r") < 0) {
      eprint("cannot read " + paths[i] + ": errno " + get_errno());
      continue;
    }
    int number = 0;
    while (!f.isEndOfFile()) {
      string line = f.readLine();
      ++number;
      if (line.length() > 0 && line[line.length() - 1] == 10) line.resize(line.length() - 1);
      if (line.findFirst(args[0]) >= 0) {
        print(relative_to(args[1], paths[i]) + ":" + number + ":" + line);
        ++found;
      }
    }
    f.close();
  }
  return found > 0 ? 0 : 1;  // as grep: 1 when nothing matched
}
