// Folder and path helpers built on the fs functions.

// The full paths of the entries of `folder` that match `pattern` and carry every bit of
// `with` and none of `without` (0x10 folder, 0x02 hidden, 0x400 link, ...), sorted.
// On failure: an empty array when the folder cannot be listed; errno as folder_open leaves it.
string[]@ folder_list(const string &in folder, const string &in pattern, uint with,
                      uint without) {
  string[] res;
  pointer_t h = folder_open(folder, pattern);
  if (h.is_null()) return res;
  string entry;
  uint attr;
  while ((attr = folder_read(h, entry)) != 0) {
    if ((attr & with) == with && (attr & without) == 0) res.insertLast(entry);
  }
  folder_close(h);
  res.sortAsc();
  return res;
}

// The files (not folders) of `folder` that match `pattern`, sorted.
// On failure: an empty array, as folder_list.
string[]@ folder_files(const string &in folder, const string &in pattern) {
  return folder_list(folder, pattern, 0, 0x10);
}

// The sub-folders of `folder`, sorted; links to folders are left out.
// On failure: an empty array, as folder_list.
string[]@ folder_subfolders(const string &in folder) {
  return folder_list(folder, "*", 0x10, 0x400);
}

// Every file below `folder` whose name matches `pattern`, through all sub-folders, sorted.
// On failure: folders that cannot be listed are left out.
string[]@ folder_walk(const string &in folder, const string &in pattern) {
  string[] res;
  string[] pending = {folder};
  // A pattern that takes every name needs one listing per folder for both files and folders.
  const bool every = pattern == "" || pattern == "*" || pattern == "*.*";
  string entry;
  uint attr;
  while (pending.length() > 0) {
    const string here = pending[pending.length() - 1];
    pending.removeLast();
    pointer_t h = folder_open(here, "*");
    if (h.is_null()) continue;
    while ((attr = folder_read(h, entry)) != 0) {
      if ((attr & 0x10) == 0) {
        if (every) res.insertLast(entry);
      } else if ((attr & 0x400) == 0) {
        pending.insertLast(entry);  // links to folders are not followed
      }
    }
    folder_close(h);
    if (every) continue;
    h = folder_open(here, pattern);
    if (h.is_null()) continue;
    while ((attr = folder_read(h, entry)) != 0) {
      if ((attr & 0x10) == 0) res.insertLast(entry);
    }
    folder_close(h);
  }
  res.sortAsc();
  return res;
}

// True when the path names an existing file or folder (links followed).
bool path_exists(const string &in path) {
  uint16 mode;
  uint64 size;
  time_t a, m, c;
  return _stat(path, mode, size, a, m, c) == 0;
}

// True when the path names an existing folder (links followed).
bool path_is_folder(const string &in path) {
  uint16 mode;
  uint64 size;
  time_t a, m, c;
  return _stat(path, mode, size, a, m, c) == 0 && (mode & 0xF000) == 0x4000;
}

// The extension of the file part, without its dot ("" when there is none; a leading dot, as in
// ".profile", starts no extension).
string path_extension(const string &in path) {
  string name;
  strfile(name, path);
  int dot = name.findLast(".");
  return dot <= 0 ? "" : name.substr(dot + 1);
}

// Makes a folder and every missing folder above it; 0 on success, also when it exists.
// On failure: -1, with errno from the _mkdir that failed (EACCES, ENOTDIR, EEXIST for a file).
int mkdir_all(const string &in path) {
  if (path_is_folder(path)) return 0;
  string parent;
  path_append(parent, path, "..");
  if (parent != path && parent.length() > 0 && mkdir_all(parent) != 0) return -1;
  return _mkdir(path);
}
