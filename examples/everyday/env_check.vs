// Checks that the environment a job needs is there: velloc env_check.vs NAME...
// Prints each variable; ends with status 3 at the first one that is not set.
void require(const string &in name) {
  if (!has_env(name)) {
    eprint(name + " is not set");
    exit(3);  // from inside a function
  }
  string value = getenv(name);
  print(name + "=" + (value.isEmpty() ? "(empty)" : value));
}

int main() {
  string[]@ names = get_args();
  for (uint i = 0; i < names.length(); ++i) require(names[i]);
  return 0;
}
