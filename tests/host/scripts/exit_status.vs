// The value main returns is the exit status (checked by the test that runs this script).
int main() {
  string[]@ a = get_args();
  return a.length() == 1 ? parseInt(a[0]) : 0;
}
