// A short tour of the standard library: ./dev run examples/tour.vs [FOLDER]
import string kx_version() from ".Kestrix";
import string[]@ folder_files(const string &in, const string &in) from ".Kestrix";
import bool path_exists(const string &in) from ".Kestrix";
import double[]@ kx_window(const string &in, uint, double) from ".Kestrix";
external shared class memory_block;

void section(const string &in title) { print("\n== " + title); }

// The folder of the examples: the one named on the command line, else ./examples of a source
// tree, else the installed package's copy beside velloc (PREFIX/share/doc/kestrix/examples).
string examples_folder(const string &in cwd) {
  string[]@ args = get_args();
  if (args.length() > 0) return args[0];
  string local;
  path_append(local, cwd, "examples");
  if (path_exists(local + "/tour.vs")) return local;
  string velloc, installed;
  _getmodulefilename(velloc);
  path_append(installed, velloc, "../../share/doc/kestrix/examples");
  if (path_exists(installed + "/tour.vs")) return installed;
  return local;
}

int main() {
  print("Kestrix standard library " + kx_version() + " (velloc --list prints every function)");

  section("files and paths");
  string cwd, here;
  _getcwd(cwd);
  print("working directory: " + cwd);
  path_absolute(here, examples_folder(cwd), cwd);
  string[]@ scripts = folder_files(here, "*.vs");
  print(scripts.length() + " script(s) in " + here + ":");
  for (uint i = 0; i < scripts.length(); ++i) {
    string name, rel;
    strfile(name, scripts[i]);
    path_relative(rel, scripts[i], cwd);
    print("  " + name + "  (" + rel + ")");
  }

  section("memory blocks and array copies");
  double[] values = {1.0 / 3, -0.0, 1e-310, 6.02214076e23};
  memory_block block;
  block.own(_array2ptrl(values), values.length() * 12);
  double[] back(values.length());
  _ptr2arrayl(back, block.ptr());
  bool same = true;
  for (uint i = 0; i < values.length(); ++i) same = same && back[i] == values[i];
  print(values.length() + " doubles through 80-bit slots in a " + block.size() +
        "-byte block: " + (same ? "exact" : "changed"));
  string t1, t2;
  any boxed("text");
  _get_type(t1, t2, boxed);
  print("_get_type of an any holding a string: " + t1 + " / " + t2);

  section("special functions and random numbers (80-bit inside)");
  print("zeta(2) = " + formatFloat(math_rzeta(2.0), "", 0, 17) + "   (pi^2/6)");
  print("J0(1) = " + formatFloat(math_bessel_jn(0, 1.0), "", 0, 17));
  print("erf_inv(0.5) = " + formatFloat(math_erf_inv(0.5), "", 0, 17));
  double[]@ w = kx_window("hamming", 5, 0);
  string ws;
  for (uint i = 0; i < w.length(); ++i) ws += formatFloat(w[i], "", 0, 3) + " ";
  print("hamming window of 5: " + ws);
  pointer_t g = rand_open_mt32(5489);
  print("MT19937 seed 5489, first output " + rand_uniform(g) + "; a die: " + rand_uniform(g, 1, 6) +
        "; a normal draw: " + formatFloat(rand_norm(g, 0, 1), "", 0, 4));
  rand_close(g);

  section("zip archives");
  string archive = "/tmp/kestrix-tour.zip";  // written again (entry replaced) on every run
  pointer_t wr = zip_open_writeline(archive, "notes/hello.txt", 65001, 0);
  if (!wr.is_null()) {
    string l1 = "first line", l2 = "zweite Zeile \u00e4\u00f6\u00fc";
    zip_write_line(wr, l1);
    zip_write_line(wr, l2);
    zip_close(wr);
    pointer_t rd = zip_open_readline(archive, "notes/hello.txt", 1, 65001);
    string line;
    while (!rd.is_null() && zip_read_line(rd, line) != 0) print("  read back: " + line);
    zip_close(rd);
    pointer_t ls = zip_open_list(archive, 0, "");
    string entry;
    while (!ls.is_null() && zip_read_list(ls, entry) != 0) print("  entry: " + entry);
    zip_close(ls);
  }

  section("JScript");
  print("jsc_eval_str(\"[1,2,3].map(function (x) { return x * x; }).join()\") = " +
        jsc_eval_str("[1,2,3].map(function (x) { return x * x; }).join()"));
  print("jsc_eval_dbl(\"Math.sqrt(2)\") = " + jsc_eval_dbl("Math.sqrt(2)"));
  return 0;
}
