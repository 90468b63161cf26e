// The host's own functions: arguments, output, errno after a failed call, assertions.
int main() {
  string[]@ args = get_args();  // what follows the script on velloc's command line
  print("velloc passed " + args.length() + " argument(s)");

  set_errno(0);
  pointer_t listing = folder_open("/no/such/folder", "*");
  assert(listing.is_null(), "a missing folder has no listing");
  print("errno after the failed call: " + get_errno());  // 2, ENOENT
  assert(get_errno() == 2, "ENOENT");

  try {
    assert(1 + 1 == 3, "arithmetic");
  } catch {
    print("caught: " + getExceptionInfo());  // assertion failed: arithmetic
  }
  return 0;
}
