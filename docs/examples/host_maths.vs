// Maths in double precision and the classification a comparison cannot give.
int main() {
  double r = sqrt(2.0);
  assert(abs(r * r - 2) < 1e-15, "sqrt");
  assert(abs(atan2(1.0, 1.0) * 4 - 3.14159265358979) < 1e-13, "atan2");
  assert(pow(10, log10(42.0)) - 42 < 1e-12, "pow and log10");
  assert(floor(-0.5) == -1 && ceil(-0.5) == 0, "floor and ceil");
  double nan = sqrt(-1.0);
  assert(is_nan(nan) && !is_finite(nan) && !is_finite(exp(1000.0)), "classification");
  print("sqrt(2) = " + formatFloat(r, "", 0, 17));
  return 0;
}
