// A seeded Mersenne Twister: the same seed gives the same numbers.
int main() {
  pointer_t g = rand_open_mt32(5489);
  assert(rand_uniform(g) == 3499211612, "the first MT19937 output for seed 5489");
  string dice;
  for (int i = 0; i < 10; ++i) dice += " " + rand_uniform(g, 1, 6);
  print("dice:" + dice);
  double sum = 0;
  for (int i = 0; i < 10000; ++i) sum += rand_norm(g, 10, 2);
  assert(abs(sum / 10000 - 10) < 0.1, "mean of normal variates");
  rand_close(g);
  return 0;
}
