// Make a folder in the working directory, list it, take a path apart, remove the folder.
int main() {
  string here;
  if (_getcwd(here) != 0) return 1;
  if (_mkdir("kx_example") != 0) print("not created, errno " + get_errno());  // 17: it exists

  pointer_t listing = folder_open(here, "kx_*");
  string entry;
  for (uint attributes = folder_read(listing, entry); attributes != 0;
       attributes = folder_read(listing, entry))
    print(((attributes & 0x10) != 0 ? "folder " : "file   ") + entry);
  folder_close(listing);

  string path, file_name, folder;
  path_append(path, here, "kx_example/./notes/../notes.txt");
  strfile(file_name, path);      // notes.txt
  strfolder(folder, path);  // the existing folder kx_example
  print(path + " -> " + file_name + " in " + folder);
  assert(file_name == "notes.txt", "file part");

  assert(_rmdir("kx_example") == 0, "removed");
  uint16 mode;
  uint64 size;
  time_t accessed, modified, changed;
  assert(_stat("kx_example", mode, size, accessed, modified, changed) == -1 && get_errno() == 2,
         "gone: ENOENT");
  return 0;
}
