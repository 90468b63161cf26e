// Complete and incomplete elliptic integrals; a modulus of 1 or more is refused.
const double kPi = 3.141592653589793;

int main() {
  assert(abs(math_comp_ellint_1(0) - kPi / 2) < 1e-15, "K(0) = pi/2");
  assert(abs(math_comp_ellint_2(0.5) - 1.4674622093394272) < 1e-15, "E(0.5)");
  // The incomplete integral over a quarter period is the complete one.
  assert(abs(math_ellint_1(0.5, kPi / 2) - math_comp_ellint_1(0.5)) < 1e-15, "F(pi/2, k) = K(k)");

  double bad = math_comp_ellint_1(1);
  assert(is_nan(bad) && get_errno() == 22, "NaN with EINVAL");
  return 0;
}
