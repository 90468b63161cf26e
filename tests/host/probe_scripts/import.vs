import int probe_program_value() from ".Kestrix";
int main() {
  assert(probe_program_value() == 43, "the embedded program runs and calls the plug-in");
  return 0;
}
