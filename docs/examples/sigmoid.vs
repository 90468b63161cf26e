// A sigmoid and its inverse, and an eight-point Hamming window.
const double kPi = 3.141592653589793;

int main() {
  assert(math_logistic(0) == 0.5, "logistic(0)");
  assert(abs(math_logit(math_logistic(2)) - 2) < 1e-15, "logit undoes logistic");
  assert(math_logit(1) > 1e308, "the inverse at the edge is DBL_MAX");
  const uint n = 8;
  string window;
  for (uint i = 0; i < n; ++i) window += " " + formatFloat(math_hamming(2 * kPi * i / n, 0.54), "", 0, 3);
  print("Hamming:" + window);
  assert(abs(math_hamming(0, 0.54) - 0.08) < 1e-15, "edge sample 2a - 1");
  return 0;
}
