// The maths add-on in single precision, and IEEE bit patterns.
int main() {
  float x = 0.5f;
  assert(abs(sin(x) * sin(x) + cos(x) * cos(x) - 1) < 1e-6, "sin and cos");
  assert(closeTo(sqrt(2.0f), 1.4142135f), "closeTo");
  assert(fpToIEEE(1.0f) == 0x3F800000, "the bits of 1.0f");
  assert(fpFromIEEE(uint64(0x3FF0000000000000)) == 1.0, "1.0 from its bits");
  print("fraction(2.75f) = " + fraction(2.75f));
  return 0;
}
