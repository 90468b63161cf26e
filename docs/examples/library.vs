// The script library: folders, paths, batches of random numbers, windows and memory blocks.
import string kx_version() from ".Kestrix";
import int mkdir_all(const string &in) from ".Kestrix";
import bool path_is_folder(const string &in) from ".Kestrix";
import string[]@ folder_walk(const string &in, const string &in) from ".Kestrix";
import string path_extension(const string &in) from ".Kestrix";
import double[]@ kx_rand_normals(uint, uint, double, double) from ".Kestrix";
import double[]@ kx_window(const string &in, uint, double) from ".Kestrix";
external shared class memory_block;

int main() {
  print("library " + kx_version());
  assert(mkdir_all("kx_example_library/a/b") == 0 && path_is_folder("kx_example_library/a/b"), "mkdir_all");
  pointer_t w = zip_open_writeline("kx_example_library/a/b/notes.zip", "note.txt", 65001, 0);
  zip_write_line(w, "a file two folders down");
  zip_close(w);
  string[]@ found = folder_walk("kx_example_library", "*.zip");
  assert(found.length() == 1 && path_extension(found[0]) == "zip", "folder_walk");

  double[]@ r = kx_rand_normals(7, 1000, 10, 2);
  double sum = 0;
  for (uint i = 0; i < r.length(); ++i) sum += r[i];
  assert(abs(sum / 1000 - 10) < 0.3, "the mean of 1000 normals");
  assert(kx_window("hamming", 5, 0)[2] == 1, "a window peaks in its middle");
  assert(kx_window("no such window", 5, 0).length() == 0, "an unknown window is empty");

  memory_block block(64);
  assert(!block.is_null() && block.size() == 64, "a block of 64 bytes");
  block.release();
  assert(block.is_null(), "released");
  return 0;
}
