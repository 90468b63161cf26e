// The embedded batch helpers agree with drawing by hand from a generator of the same seed.
import double[]@ kx_rand_normals(uint, uint, double, double) from ".Kestrix";
import uint[]@ kx_rand_integers(uint, uint, uint, uint) from ".Kestrix";

int main() {
  double[]@ z = kx_rand_normals(17, 50, 2.0, 0.5);
  uint[]@ k = kx_rand_integers(17, 50, 100, 200);
  assert(z.length() == 50 && k.length() == 50, "lengths");
  pointer_t a = rand_open_mt32(17);
  pointer_t b = rand_open_mt32(17);
  for (uint i = 0; i < 50; i++) {
    assert(z[i] == rand_norm(a, 2.0, 0.5), "normals");
    assert(k[i] == rand_uniform(b, 100, 200), "integers");
  }
  rand_close(a);
  rand_close(b);
  assert(kx_rand_normals(1, 0, 0, 1).length() == 0, "empty batch");
  return 0;
}
