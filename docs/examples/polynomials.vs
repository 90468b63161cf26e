// Orthogonal polynomials against their closed forms, and polygamma and polylogarithm values.
int main() {
  for (double x = -2; x <= 2; x += 0.5) {
    assert(abs(math_hermite(3, x) - (8 * x * x * x - 12 * x)) < 1e-12, "H3");
    assert(abs(math_legendre(2, x) - (3 * x * x - 1) / 2) < 1e-14, "P2");
  }
  assert(abs(math_polygamma(0, 1) + 0.5772156649015329) < 1e-15, "digamma(1) = -gamma");
  assert(abs(math_polylog(2, 1) - 1.6449340668482264) < 1e-15, "Li2(1) = pi^2/6");
  assert(math_polylog(2, 1.5) == 0, "outside the real domain");
  print("Brillouin B_2(1) = " + math_brillouin(2, 1) + ", Langevin L(1) = " + math_langevin(1));
  return 0;
}
