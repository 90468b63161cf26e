// The registered entries of the integrals, polynomials and sigmoid/window families: argument
// order, edge results and the errno handed to the script.
// The largest finite double, built exactly (the script compiler reads the literal as +inf).
const double MAX = pow(2.0, 1023.0) * (2 - pow(2.0, -52.0));

bool near(double got, double want, double rel) {
  return abs(got - want) <= rel * abs(want);
}

void check_errno(double got, double want, int err, const string &in what) {
  assert(got == want, what + ": value");
  assert(get_errno() == err, what + ": errno " + get_errno());
}

int main() {
  // EINVAL edges of the exponential, logarithmic and elliptic integrals.
  set_errno(0);
  check_errno(math_ei(0), -MAX, 22, "Ei(0)");
  set_errno(0);
  check_errno(math_ei(1000), MAX, 22, "Ei(1000)");
  set_errno(0);
  check_errno(math_li(1), -MAX, 22, "li(1)");
  set_errno(0);
  assert(is_nan(math_comp_ellint_1(1)), "K(1)");
  assert(get_errno() == 22, "K(1) errno");
  set_errno(0);
  assert(is_nan(math_ellint_2(1.5, 0.3)), "E(0.3, 1.5)");
  assert(get_errno() == 22, "E(phi, 1.5) errno");

  // Argument order: k first, then n, then phi.
  assert(near(math_ellint_1(0.5, 1), 1.0373561200021775, 1e-15), "F(1, 0.5)");
  assert(near(math_comp_ellint_3(0.5, 0.3), 1.4715681939859637, 1e-15), "Pi(0.3, 0.5)");
  assert(near(math_ellint_3(0.5, 0.3, 1.5707963267948966), 1.4715681939859637, 1e-15),
         "Pi(0.3; pi/2, 0.5)");
  assert(near(math_assoc_laguerre(2, 1, 1), 0.5, 1e-15), "L2^(1)(1)");
  assert(near(math_assoc_legendre(2, 1, 0.5), -1.299038105676658, 1e-15), "P2^1(0.5)");
  assert(near(math_hill_inv(0.8, 2), 2, 1e-15), "hill_inv(0.8, 2)");
  assert(near(math_kaiser(0.5, 8.6), 1, 1e-15), "kaiser(0.5, 8.6)");
  assert(math_kaiser(1.5, 5) == 0, "kaiser(1.5, 5)");

  // Values through each group.
  assert(near(math_en(2, 1), 0.14849550677592205, 1e-15), "E2(1)");
  assert(near(math_si(5), 1.549931244944674, 1e-14), "Si(5)");
  assert(math_chi(-1001) == MAX, "Chi(-1001)");
  assert(math_jinc(0) == 0.5, "jinc(0)");
  assert(near(math_polygamma(2, 1), -2.4041138063191885, 1e-14), "psi2(1)");
  assert(near(math_polylog(3, 0.9), 1.0496589501864, 1e-13), "Li3(0.9)");
  assert(math_polylog(-2, 0.3) == 0, "Li-2(0.3)");
  assert(math_hermite(3, 0.5) == -5, "H3(0.5)");
  assert(math_logit(1) == MAX, "logit(1)");
  assert(near(math_hamming(0, 0.54), 0.08, 1e-14), "hamming(0, 0.54)");

  // A large unsigned order is refused, not run for seconds.
  set_errno(0);
  assert(is_nan(math_assoc_laguerre(4294967295, 0, 0.5)), "L_(2^32-1)");
  assert(get_errno() == 22, "huge order errno");

  // Brillouin and Langevin leave the script's errno alone.
  set_errno(77);
  assert(math_langevin(0) == 0, "L(0)");
  assert(math_brillouin(0, 1) == 0, "B_0(1)");
  assert(get_errno() == 77, "errno untouched");
  return 0;
}
