// Lists the folder given as the first argument `rounds` times (second argument) through
// folder_open/folder_read; prints the number of entries of the last round.
int main() {
  string[]@ args = get_args();
  int rounds = parseInt(args[1]);
  uint count = 0;
  for (int r = 0; r < rounds; ++r) {
    count = 0;
    pointer_t h = folder_open(args[0], "*");
    if (h.is_null()) return 1;
    string entry;
    while (folder_read(h, entry) != 0) ++count;
    folder_close(h);
  }
  print("" + count);
  return 0;
}
