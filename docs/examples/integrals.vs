// Exponential and logarithmic integrals, and the sinc family's value at 0.
int main() {
  assert(abs(math_ei(1) - 1.8951178163559368) < 1e-15, "Ei(1)");
  assert(abs(math_li(2) - 1.0451637801174928) < 1e-15, "li(2)");
  assert(abs(math_si(1e10) - 3.141592653589793 / 2) < 1e-9, "Si tends to pi/2");
  assert(math_sinc(0) == 1 && math_jinc(0) == 0.5, "limits at 0");

  double pole = math_li(1);  // li has a logarithmic pole at 1
  assert(pole < -1e308 && get_errno() == 22, "-DBL_MAX with EINVAL");
  return 0;
}
