// Module ".Kestrix": helpers that scripts import, e.g.
//   import string kx_version() from ".Kestrix";

// The library's version, "1.0".
string kx_version() { return "1.0"; }

// The C run-time error number last handed to the script (get_errno()); clears it to 0.
int kx_take_errno() {
  int e = get_errno();
  set_errno(0);
  return e;
}
