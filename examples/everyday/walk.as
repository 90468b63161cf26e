// Every file below a folder (links to files included), as paths that start with the folder, in
// name order: what the everyday scripts walk. #include it.
void walk_files(const string &in folder, string[]@ found) {
  filesystem fs;
  if (!fs.changeCurrentPath(folder)) return;
  string[]@ files = fs.getFiles();
  for (uint i = 0; i < files.length(); ++i) found.insertLast(folder + "/" + files[i]);
  string[]@ dirs = fs.getDirs();
  for (uint i = 0; i < dirs.length(); ++i) {
    if (!fs.isLink(dirs[i])) walk_files(folder + "/" + dirs[i], found);
  }
}

// The part of path after folder and its slash.
string relative_to(const string &in folder, const string &in path) {
  return path.substr(folder.length() + 1);
}
