// Bytes per file extension below a folder, largest first: velloc ext_sizes.vs FOLDER
#include "walk.as"

string extension(const string &in path) {
  int slash = path.findLast("/");
  int dot = path.findLast(".");
  if (dot <= slash + 1) return "(none)";  // none, or a name like .profile
  return path.substr(dot);
}

dictionary bytes, counts;  // by extension; global, for the sort's comparison to see

int main() {
  string[]@ args = get_args();
  if (args.length() < 1) {
    eprint("usage: ext_sizes.vs FOLDER");
    return 2;
  }
  string[] paths;
  walk_files(args[0], paths);
  filesystem fs;
  for (uint i = 0; i < paths.length(); ++i) {
    string e = extension(paths[i]);
    bytes[e] = int64(bytes[e]) + fs.getSize(paths[i]);
    counts[e] = int64(counts[e]) + 1;
  }
  string[]@ keys = bytes.getKeys();
  keys.sort(function(a, b) {
    int64 x = int64(bytes[a]), y = int64(bytes[b]);
    return x > y || (x == y && a < b);
  });
  for (uint i = 0; i < keys.length(); ++i)
    print(keys[i] + "\t" + int64(counts[keys[i]]) + "\t" + int64(bytes[keys[i]]));
  return 0;
}
