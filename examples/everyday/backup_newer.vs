// Copies the files below a folder that are newer than their copies in a backup folder (or have
// none): velloc backup_newer.vs FOLDER BACKUP
#include "walk.as"

// Makes every folder of path that is missing, as mkdir -p does.
bool make_folders(filesystem@ fs, const string &in path) {
  string[]@ parts = path.split("/");
  string at = path.substr(0, 1) == "/" ? "" : ".";
  for (uint i = 0; i < parts.length(); ++i) {
    if (parts[i].isEmpty()) continue;
    at += "/" + parts[i];
    if (!fs.isDir(at) && fs.makeDir(at) != 0) return false;
  }
  return true;
}

int main() {
  string[]@ args = get_args();
  if (args.length() < 2) {
    eprint("usage: backup_newer.vs FOLDER BACKUP");
    return 2;
  }
  string[] paths;
  walk_files(args[0], paths);
  filesystem fs;
  int copied = 0;
  for (uint i = 0; i < paths.length(); ++i) {
    string rel = relative_to(args[0], paths[i]);
    string target = args[1] + "/" + rel;
    bool exists = fs.getSize(target) >= 0;
    if (exists && !(fs.getModifyDateTime(paths[i]) > fs.getModifyDateTime(target))) continue;
    int slash = target.findLast("/");
    if (!make_folders(fs, target.substr(0, slash)) || fs.copyFile(paths[i], target) != 0) {
      eprint("cannot copy " + rel + ": errno " + get_errno());
      return 1;
    }
    print("copied " + rel);
    ++copied;
  }
  print(copied + " copied");
  return 0;
}
