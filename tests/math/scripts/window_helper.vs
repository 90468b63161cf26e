// The window helper of the embedded program.
import double[]@ kx_window(const string &in, uint, double) from ".Kestrix";

int main() {
  double[]@ h = kx_window("hamming", 5, 0);
  assert(h.length() == 5, "five samples");
  assert(abs(h[0] - 0.08) < 1e-15 && abs(h[4] - 0.08) < 1e-15, "hamming edges");
  assert(abs(h[2] - 1) < 1e-15, "hamming centre");
  assert(abs(h[1] - h[3]) < 1e-15, "hamming symmetric");

  double[]@ k = kx_window("kaiser", 9, 0);
  assert(abs(k[4] - 1) < 1e-15, "kaiser centre");
  assert(k[0] < k[1] && k[1] < k[2], "kaiser rises");

  double[]@ v = kx_window("vorbis", 4, 0);
  assert(abs(v[0] - v[3]) < 1e-15 && abs(v[0] * v[0] + v[2] * v[2] - 1) < 1e-15,
         "vorbis is power complementary");

  assert(kx_window("blackman", 1, 0).length() == 1, "one sample");
  assert(kx_window("gauss", 0, 0).length() == 0, "no samples");
  assert(kx_window("no such window", 8, 0).length() == 0, "unknown kind");
  return 0;
}
