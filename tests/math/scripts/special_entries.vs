// The math_ entry layer: results narrowed to double, errno handed to the host.
// Literals are compared with a tolerance: the script compiler's decimal conversion is not
// always correctly rounded (1.7976931348623157e308 even becomes +inf).
bool near(double a, double b, double rel) { return abs(a - b) <= rel * abs(b); }
bool largest_double(double v) { return is_finite(v) && v > 1.7976931348623e308; }

int main() {
  // Values pass through unchanged apart from the final rounding.
  assert(near(math_bessel_jn(0, 1.0), 0.7651976865579666, 1e-15), "J0(1)");
  assert(near(math_bessel_kn(3, 4.0), 0.029884924416755664, 1e-13), "K3(4)");
  assert(near(math_airy_a(1.0), 0.1352924163128814, 1e-15), "Ai(1)");
  assert(largest_double(math_airy_b(104.0)), "Bi beyond 103.892");
  assert(math_erfc_inv(0.0) > 1e308 && is_finite(math_erfc_inv(0.0)) == false, "erfc_inv(0)");
  assert(near(math_rzeta(2.0), 1.6449340668482264, 3e-16), "zeta(2)");
  assert(near(math_eta(1.0), 0.6931471805599453, 3e-16), "eta(1)");
  assert(near(math_rzeta_inv(math_rzeta(2.5)), 2.5, 1e-14), "zeta inverse");

  // The zeta cores clear errno, and the entry hands the cleared value over.
  set_errno(34);
  math_rzeta(3.0);
  assert(get_errno() == 0, "rzeta leaves errno 0");

  // Poles and undefined points: EINVAL with the documented value.
  set_errno(0);
  assert(math_hzeta(1.0, 2.5) > 1e308, "hzeta pole");
  assert(get_errno() == 22, "hzeta pole EINVAL");
  set_errno(0);
  assert(is_nan(math_hzeta(2.5, -0.5)), "hzeta NaN");
  assert(get_errno() == 22, "hzeta NaN EINVAL");
  set_errno(0);
  assert(is_nan(math_sph_bessel_yn(0, 0.0)), "y0(0)");
  assert(get_errno() == 22, "y0(0) EINVAL");
  set_errno(0);
  assert(is_nan(math_rzeta_inv(0.5)), "rzeta_inv(0.5)");
  assert(get_errno() == 22, "rzeta_inv(0.5) EINVAL");
  set_errno(0);
  assert(near(math_rzeta_inv(1.0), 64.2, 3e-16), "rzeta_inv(1)");
  assert(get_errno() == 0, "rzeta_inv(1) errno");

  // Overflow inside the run-time reaches the script as ERANGE.
  set_errno(0);
  double big = math_bessel_in(0, 20000.0);
  assert(big > 1e308, "I0 overflows");
  assert(get_errno() == 34, "I0 overflow ERANGE");
  // A later call that succeeds reports no error, whatever an earlier call left behind.
  math_dawson(1.0);
  assert(get_errno() == 0, "dawson after the overflow reports success");
  math_rzeta(2.0);
  assert(get_errno() == 0, "the zeta core clears it");

  // Edge values through the entry.
  assert(math_bessel_yn(-1, 0.0) > 1e308, "Y-1(0) = +inf");
  assert(math_bessel_yn(2, -1.0) < -1e308, "Y2(-1) = -inf");
  assert(math_sph_bessel_kn(-2, 0.0) > 1e308, "k-2(0) = +inf");
  assert(math_erfc_inv(1.0) == 0, "erfc_inv(1)");
  return 0;
}
