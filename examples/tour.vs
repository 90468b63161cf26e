// A short tour of the standard library: ./dev run examples/tour.vs [FOLDER]
import string kx_version() from ".Kestrix";
import string[]@ folder_files(const string &in, const string &in) from ".Kestrix";
external shared class memory_block;

void section(const string &in title) { print("\n== " + title); }

int main() {
  print("Kestrix standard library " + kx_version() + ", " + host_plugin_declarations().length() +
        " script functions");

  section("files and paths");
  string cwd, here;
  _getcwd(cwd);
  print("working directory: " + cwd);
  string[]@ args = get_args();
  string folder = args.length() > 0 ? args[0] : "examples";
  path_absolute(here, folder, cwd);
  string[]@ scripts = folder_files(here, "*.vs");
  print(scripts.length() + " script(s) in " + here);
  for (uint i = 0; i < scripts.length() && i < 3; ++i) {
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

  section("JScript");
  print("jsc_eval_str(\"[1,2,3].map(function (x) { return x * x; }).join()\") = " +
        jsc_eval_str("[1,2,3].map(function (x) { return x * x; }).join()"));
  print("jsc_eval_dbl(\"Math.sqrt(2)\") = " + jsc_eval_dbl("Math.sqrt(2)"));
  return 0;
}
