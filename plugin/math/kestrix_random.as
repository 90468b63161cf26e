// Whole batches from a seeded generator that is opened and closed inside the call, so no
// handle can be left open. Empty arrays when no generator can be opened.
//   import double[]@ kx_rand_normals(uint, uint, double, double) from ".Kestrix";
//   import uint[]@ kx_rand_integers(uint, uint, uint, uint) from ".Kestrix";
double[]@ kx_rand_normals(uint seed, uint n, double mean, double sd) {
  double[] r;
  pointer_t g = rand_open_mt32(seed);
  if (g.is_null()) return r;
  r.resize(n);
  for (uint i = 0; i < n; i++) r[i] = rand_norm(g, mean, sd);
  rand_close(g);
  return r;
}

uint[]@ kx_rand_integers(uint seed, uint n, uint lo, uint hi) {
  uint[] r;
  pointer_t g = rand_open_mt32(seed);
  if (g.is_null()) return r;
  r.resize(n);
  for (uint i = 0; i < n; i++) r[i] = rand_uniform(g, lo, hi);
  rand_close(g);
  return r;
}
