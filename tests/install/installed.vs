// Run by an installed velloc (tests/install, tests/package): needs all three libraries, the
// plug-in's functions, its module and the window library's zip service. Prints
// "WORKING_FOLDER: installed VERSION".
import string kx_version() from ".Kestrix";
int main() {
  string cwd;
  _getcwd(cwd);
  pointer_t w = zip_open_writeline("from_script.zip", "a.txt", 65001, 0);
  zip_write_line(w, "installed " + kx_version());
  zip_close(w);
  pointer_t r = zip_open_readline("from_script.zip", "a.txt", 0, 65001);
  string line;
  zip_read_line(r, line);
  zip_close(r);
  print(cwd + ": " + line);
  return 0;
}
