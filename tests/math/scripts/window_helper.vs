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

  // Both spellings name the Blackman window: 0.42 - 0.5 cos(2 pi t) + 0.08 cos(4 pi t).
  string[] blackman_names = {"blackman", "blackmann"};
  for (uint s = 0; s < blackman_names.length(); s++) {
    double[]@ b = kx_window(blackman_names[s], 9, 0);
    assert(b.length() == 9, blackman_names[s] + ": nine samples");
    for (uint i = 0; i < 9; i++) {
      double t = 2 * 3.14159265358979323846 * i / 8.0;
      assert(abs(b[i] - (0.42 - 0.5 * cos(t) + 0.08 * cos(2 * t))) < 1e-15,
             blackman_names[s] + ": sample " + i);
    }
  }

  // p = 0 picks the documented default shape.
  string[] kinds = {"hamming", "kaiser", "gauss", "lanczos"};
  double[] defaults = {0.54, 8.6, 0.4, 1.0};
  for (uint i = 0; i < kinds.length(); i++) {
    double[]@ dflt = kx_window(kinds[i], 7, 0);
    double[]@ given = kx_window(kinds[i], 7, defaults[i]);
    for (uint j = 0; j < 7; j++)
      assert(dflt[j] == given[j], kinds[i] + ": default shape, sample " + j);
  }

  assert(kx_window("blackman", 1, 0).length() == 1, "one sample");
  assert(kx_window("gauss", 0, 0).length() == 0, "no samples");
  assert(kx_window("no such window", 8, 0).length() == 0, "unknown kind");
  return 0;
}
