// Standard streams, the environment, exit and time. Try: printf 'a\nb\n' | velloc host_streams.vs --stdin
int count_input_lines() {
  int lines = 0;
  while (!end_of_input()) {
    string line = read_line();  // without its line end
    ++lines;
  }
  return lines;
}

void finish(int status) {
  exit(status);  // ends the script here, from any depth, with this status
}

int main() {
  double start = monotonic();
  print(42);         // any number prints
  print(1.0 / 3);    // 0.3333333333333333, the shortest text that reads back
  print(true);
  write("no newline, ");
  write(7);
  print("");
  eprint("this line goes to standard error");

  string home = getenv("HOME");
  print("HOME is " + (home.isEmpty() ? "not set" : home));
  assert(!has_env("KX_SURELY_UNSET_VARIABLE"), "unset");
  assert(getenv("KX_SURELY_UNSET_VARIABLE") == "", "unset reads as empty");

  string[]@ args = get_args();
  if (args.length() > 0 && args[0] == "--stdin") print(count_input_lines() + " line(s) on stdin");

  assert(unix_time() > 1.6e9, "seconds since 1970");
  double took = monotonic() - start;
  assert(took >= 0 && took < 60, "monotonic clock");
  finish(0);
  print("never printed");
  return 1;
}
