// Prints how many resume points the runner took over in this script's functions.
int main() {
  string s;
  for (int i = 0; i < 10; ++i) s += "x" + i;
  print("" + host_direct_entries());
  return s.length() == 20 ? 0 : 1;
}
