// Whole batches from a seeded generator that is opened and closed inside the call, so no
// handle can be left open.
//   import double[]@ kx_rand_normals(uint, uint, double, double) from ".Kestrix";
//   import uint[]@ kx_rand_integers(uint, uint, uint, uint) from ".Kestrix";

// n normal deviates of the given mean and standard deviation from an MT19937 seeded with seed.
// On failure: an empty array when no generator can be opened.
double[]@ kx_rand_normals(uint seed, uint n, double mean, double sd) {
  double[] r;
  pointer_t g = rand_open_mt32(seed);
  if (g.is_null()) return r;
  r.resize(n);
  for (uint i = 0; i < n; i++) r[i] = rand_norm(g, mean, sd);
  rand_close(g);
  return r;
}

// n integers uniform in lo..hi (both included) from an MT19937 seeded with seed.
// On failure: an empty array when no generator can be opened.
uint[]@ kx_rand_integers(uint seed, uint n, uint lo, uint hi) {
  uint[] r;
  pointer_t g = rand_open_mt32(seed);
  if (g.is_null()) return r;
  r.resize(n);
  for (uint i = 0; i < n; i++) r[i] = rand_uniform(g, lo, hi);
  rand_close(g);
  return r;
}
