// n samples of a window ("hamming", "blackman" or "blackmann", "vorbis", "kaiser", "gauss",
// "lanczos"), phases spread the usual way for each kind; p is the shape parameter, and 0 picks
// the default: 0.54 for hamming, 8.6 (beta) for kaiser, 0.4 (width) for gauss, 1 for lanczos;
// blackman and vorbis have none.
// On failure: an empty array for an unknown kind or n = 0.
//   import double[]@ kx_window(const string &in, uint, double) from ".Kestrix";
//   double[]@ w = kx_window("hamming", 64, 0);
double[]@ kx_window(const string &in kind, uint n, double p) {
  double[] w;
  if (n == 0) return w;
  w.resize(n);
  double m = n > 1 ? double(n - 1) : 1.0;
  double pi = 3.14159265358979323846;
  for (uint i = 0; i < n; i++) {
    double t = n > 1 ? double(i) / m : 0.5;
    double v;
    if (kind == "hamming") v = math_hamming(2 * pi * t, p == 0 ? 0.54 : p);
    else if (kind == "blackman" || kind == "blackmann") v = math_blackmann(2 * pi * t);
    else if (kind == "vorbis") v = math_vorbis(pi * (double(i) + 0.5) / double(n));
    else if (kind == "kaiser") v = math_kaiser(t, p == 0 ? 8.6 : p);
    else if (kind == "gauss") v = math_gauss((2 * t - 1) / (p == 0 ? 0.4 : p));
    else if (kind == "lanczos") v = math_lanczos(pi * (2 * t - 1), p == 0 ? 1.0 : p);
    else { w.resize(0); return w; }
    w[i] = v;
  }
  return w;
}
