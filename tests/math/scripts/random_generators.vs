// Seeded generators through the script interface.
int main() {
  pointer_t g = rand_open_mt32(5489);
  assert(!g.is_null(), "open");
  assert(rand_uniform(g) == 3499211612, "first output");
  assert(rand_uniform(g) == 581869302, "second output");
  assert(rand_uniform(g) == 3890346734, "third output");
  rand_close(g);

  // Two generators with one seed agree on every draw kind.
  pointer_t a = rand_open_mt32(42);
  pointer_t b = rand_open_mt32(42);
  for (int i = 0; i < 200; i++) {
    assert(rand_uniform(a) == rand_uniform(b), "uniform");
    assert(rand_uniform(a, 10, 20) == rand_uniform(b, 10, 20), "small range");
    assert(rand_uniform(a, 0, 100000) == rand_uniform(b, 0, 100000), "wide range");
    assert(rand_norm(a, 1.0, 2.0) == rand_norm(b, 1.0, 2.0), "norm");
    assert(rand_lognorm(a, 0.0, 0.5) == rand_lognorm(b, 0.0, 0.5), "lognorm");
    assert(rand_chisq(a, 3) == rand_chisq(b, 3), "chisq");
  }
  // Wrap-around range and the degenerate ones.
  for (int i = 0; i < 1000; i++) {
    uint v = rand_uniform(a, 4294967290, 3);
    assert(v >= 4294967290 || v <= 3, "wrap-around range");
    assert(rand_uniform(a, 7, 7) == 7, "single value");
  }
  assert(rand_chisq(a, 0) == 0, "chisq with k = 0");

  // A null or closed handle draws nothing and does not crash.
  pointer_t none;
  assert(rand_uniform(none) == 0, "null uniform");
  assert(rand_uniform(none, 1, 9) == 0, "null range");
  assert(is_nan(rand_norm(none, 0, 1)), "null norm");
  assert(is_nan(rand_chisq(none, 2)), "null chisq");
  rand_close(none);
  rand_close(a);
  assert(rand_uniform(a) == 0, "closed uniform");
  assert(is_nan(rand_lognorm(a, 0, 1)), "closed lognorm");
  rand_close(a);  // closing twice is harmless
  rand_close(b);
  return 0;
}
