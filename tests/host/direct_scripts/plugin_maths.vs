// The plug-in's maths of one, two and three numbers (doubles, ints and uints), with the failure
// each one reports, over ordinary values, poles and NaN.
int main() {
  const double[] xs = {-3.5, -1.0, -0.0, 0.0, 1e-300, 0.25, 1.0, 2.0, 7.5, 1e10, 0.0 / 1.0 * 1e308 * 1e308 * 0.0};
  for (uint k = 0; k < xs.length(); ++k) {
    const double x = xs[k];
    string row = "x " + k;
    row += " " + math_logistic(x) + "/" + get_errno();
    row += " " + math_airy_a(x) + "/" + get_errno();
    row += " " + math_ci(x) + "/" + get_errno();
    row += " " + math_rzeta(x) + "/" + get_errno();
    for (int n = -2; n < 4; ++n) {
      row += " " + math_bessel_jn(n, x) + "/" + get_errno();
      row += " " + math_polygamma(n, x) + "/" + get_errno();
    }
    for (uint n = 0; n < 4; ++n) row += " " + math_hermite(n, x) + "/" + get_errno();
    row += " " + math_assoc_laguerre(2, 3, x) + "/" + get_errno();
    row += " " + math_hzeta(x, 2.5) + "/" + get_errno();
    row += " " + math_ellint_3(0.5, x, 0.25) + "/" + get_errno();
    print(row);
  }
  double sum = 0;
  for (int i = 1; i < 20000; ++i) sum += math_logistic(i * 1e-4) * math_bessel_jn(i % 5, i * 1e-3);
  print("sum " + sum);
  return 0;
}
