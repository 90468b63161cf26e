// Lines, words and bytes of standard input, as wc counts them: velloc word_count.vs < FILE
int main() {
  string all = read_input();
  int64 lines = 0, words = 0;
  bool in_word = false;
  for (uint i = 0; i < all.length(); ++i) {
    uint8 c = all[i];
    if (c == 10) ++lines;
    bool space = c == 32 || (c >= 9 && c <= 13);
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  print(lines + " " + words + " " + all.length());
  return 0;
}
