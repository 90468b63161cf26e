void main() {
  uint64 n = 0;
  while (true) n++;
}
