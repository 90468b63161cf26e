// Uses no window: the host's own ending, for comparison.
int main() {
  print("main returns");
  return 0;
}
