// The host's own functions and types, with the real plug-in loaded.
import string kx_version() from ".Kestrix";
import int kx_take_errno() from ".Kestrix";

int main() {
  string[]@ args = get_args();
  assert(args.length() == 0, "no arguments");
  time_t t = -1;
  size_t s = 18446744073709551615;
  assert(t < 0 && s > 0, "typedefs");
  assert(abs(sqrt(2.0) * sqrt(2.0) - 2) < 1e-15, "double sqrt");
  assert(pow(2.0, 10.0) == 1024 && floor(-1.5) == -2 && ceil(1.2) == 2, "pow/floor/ceil");
  assert(abs(atan2(1.0, 1.0) * 4 - 3.141592653589793) < 1e-15, "atan2");
  assert(abs(log10(1000.0) - 3) < 1e-15 && abs(exp(log(5.0)) - 5) < 1e-14, "exp/log");
  assert(is_nan(sqrt(-1.0)) && !is_nan(1.0), "is_nan");
  assert(!is_finite(exp(1000.0)) && is_finite(1e308), "is_finite");
  assert(kx_version() != "", "embedded program");
  set_errno(13);
  assert(kx_take_errno() == 13 && get_errno() == 0, "errno through the embedded program");
  return 0;
}
