// Zips a folder tree, byte for byte: velloc zip_tree.vs FOLDER ARCHIVE
#include "walk.as"

int main() {
  string[]@ args = get_args();
  if (args.length() < 2) {
    eprint("usage: zip_tree.vs FOLDER ARCHIVE");
    return 2;
  }
  string[] paths;
  walk_files(args[0], paths);
  int64 total = 0;
  for (uint i = 0; i < paths.length(); ++i) {
    int64 n = zip_store_file(args[1], relative_to(args[0], paths[i]), paths[i]);
    if (n < 0) {
      eprint("cannot store " + paths[i] + ": errno " + get_errno());
      return 1;
    }
    total += n;
  }
  print(paths.length() + " files, " + total + " bytes");
  return 0;
}
