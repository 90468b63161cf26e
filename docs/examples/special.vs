// Zeta, Bessel and Airy values, and the errno a pole reports.
const double kPi = 3.141592653589793;

int main() {
  assert(abs(math_rzeta(2) - kPi * kPi / 6) < 1e-15, "zeta(2) = pi^2/6");
  assert(abs(math_rzeta_inv(kPi * kPi / 6) - 2) < 1e-14, "and back");
  print("J0(1) = " + math_bessel_jn(0, 1) + ", Ai(1) = " + math_airy_a(1));
  assert(abs(math_erf_inv(0.5) - 0.4769362762044699) < 1e-15, "erf^-1(0.5)");

  double pole = math_hzeta(1, 2);  // zeta(s, q) has its pole at s = 1
  assert(pole > 1e308 && get_errno() == 22, "+inf with EINVAL");
  return 0;
}
