// A short tour of the standard library: run it with ./dev run examples/tour.vs
import string kx_version() from ".Kestrix";

int main() {
  print("Kestrix standard library " + kx_version());
  string[]@ funcs = host_plugin_declarations();
  print("script functions registered by the plug-in: " + funcs.length());
  for (uint i = 0; i < funcs.length() && i < 5; ++i) print("  " + funcs[i]);
  if (funcs.length() > 5) print("  ...");
  return 0;
}
