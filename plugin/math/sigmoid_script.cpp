// Script entries of the sigmoid and growth curves and the window functions.
#include "core/sigmoid_window.h"
#include "math_entry.h"
#include "math_groups.h"
#include "plugin_state.h"

namespace kx {
namespace {

double KX_STDCALL math_logit(double y) { return math_call(math::logit, y); }
double KX_STDCALL math_logistic(double x) { return math_call(math::logistic, x); }
double KX_STDCALL math_gudermann(double x) { return math_call(math::gudermann, x); }
double KX_STDCALL math_gudermann_inv(double y) { return math_call(math::gudermann_inv, y); }
double KX_STDCALL math_boltzmann(double x) { return math_call(math::boltzmann, x); }
double KX_STDCALL math_boltzmann_inv(double y) { return math_call(math::boltzmann_inv, y); }
double KX_STDCALL math_hill(double x, double n) { return math_call(math::hill, x, n); }
double KX_STDCALL math_hill_inv(double y, double n) { return math_call(math::hill_inv, y, n); }
double KX_STDCALL math_gompertz(double x) { return math_call(math::gompertz, x); }
double KX_STDCALL math_gompertz_inv(double y) { return math_call(math::gompertz_inv, y); }
double KX_STDCALL math_richards(double x, double nu) { return math_call(math::richards, x, nu); }
double KX_STDCALL math_richards_inv(double y, double nu) {
  return math_call(math::richards_inv, y, nu);
}
double KX_STDCALL math_weibull(double x, double k) { return math_call(math::weibull, x, k); }
double KX_STDCALL math_weibull_inv(double y, double k) {
  return math_call(math::weibull_inv, y, k);
}
double KX_STDCALL math_gauss(double x) { return math_call(math::gauss_window, x); }
double KX_STDCALL math_blackmann(double x) { return math_call(math::blackman_window, x); }
double KX_STDCALL math_lanczos(double x, double a) { return math_call(math::lanczos_window, x, a); }
double KX_STDCALL math_vorbis(double x) { return math_call(math::vorbis_window, x); }
double KX_STDCALL math_kaiser(double x, double beta) {
  return math_call(math::kaiser_window, x, beta);
}
double KX_STDCALL math_hamming(double x, double a) { return math_call(math::hamming_window, x, a); }

KX_DOC_FAMILY("sigmoid", "Sigmoid, growth and window functions")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("double math_logit(double)", math_logit,
                 "Logit ln(y/(1 - y)), the inverse of math_logistic.",
                 "-DBL_MAX for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_logistic(double)", math_logistic, "Logistic sigmoid 1/(1 + exp(-x)).",
                 ""),
    KX_ENTRY_DOC("double math_gudermann(double)", math_gudermann,
                 "Gudermannian function atan(sinh x).", ""),
    KX_ENTRY_DOC("double math_gudermann_inv(double)", math_gudermann_inv,
                 "Inverse Gudermannian function asinh(tan y).", "+-DBL_MAX where it is not finite"),
    KX_ENTRY_DOC("double math_boltzmann(double)", math_boltzmann,
                 "Boltzmann sigmoid 1 - 1/(exp(x) + 1).",
                 "errno ERANGE for x above about 11356, where the result is 1"),
    KX_ENTRY_DOC("double math_boltzmann_inv(double)", math_boltzmann_inv,
                 "Inverse Boltzmann sigmoid ln(1/(1 - y) - 1).",
                 "-DBL_MAX for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_hill(double, double)", math_hill,
                 "Hill curve x^n/(1 + x^n) with n taken by magnitude (arguments x, n).",
                 "0 for x <= 0"),
    KX_ENTRY_DOC("double math_hill_inv(double, double)", math_hill_inv,
                 "Inverse Hill curve (y/(1 - y))^(1/|n|) (arguments y, n).",
                 "0 for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_gompertz(double)", math_gompertz, "Gompertz curve exp(-exp(-x)).",
                 ""),
    KX_ENTRY_DOC("double math_gompertz_inv(double)", math_gompertz_inv,
                 "Inverse Gompertz curve -ln(-ln y).", "-DBL_MAX for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_richards(double, double)", math_richards,
                 "Richards curve (1 + |nu| exp(-x))^(-1/|nu|) (arguments x, nu).", ""),
    KX_ENTRY_DOC("double math_richards_inv(double, double)", math_richards_inv,
                 "Inverse Richards curve -ln((y^(-|nu|) - 1)/|nu|) (arguments y, nu).",
                 "-DBL_MAX for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_weibull(double, double)", math_weibull,
                 "Weibull curve 1 - exp(-x^|k|) (arguments x, k).", "0 for x <= 0"),
    KX_ENTRY_DOC("double math_weibull_inv(double, double)", math_weibull_inv,
                 "Inverse Weibull curve (-ln(1 - y))^(1/|k|) (arguments y, k).",
                 "0 for y <= 0, DBL_MAX for y >= 1"),
    KX_ENTRY_DOC("double math_gauss(double)", math_gauss, "Gaussian window exp(-x^2) at phase x.",
                 ""),
    KX_ENTRY_DOC("double math_blackmann(double)", math_blackmann,
                 "Blackman window 0.42 - 0.5 cos(x) + 0.08 cos(2x) at phase x (x = 2 pi i/N for "
                 "sample i of N).",
                 ""),
    KX_ENTRY_DOC("double math_lanczos(double,double)", math_lanczos,
                 "Lanczos window sin(a x) sin(x)/(a x^2) (arguments x, a), 1 at x = 0.", ""),
    KX_ENTRY_DOC("double math_vorbis(double)", math_vorbis,
                 "Vorbis window sin((pi/2) sin^2(x)) at phase x.", ""),
    KX_ENTRY_DOC(
        "double math_kaiser(double,double)", math_kaiser,
        "Kaiser window I0(beta sqrt(1 - (2x - 1)^2))/I0(beta) for x in [0, 1] (arguments x, beta).",
        "0 with EDOM for x outside [0, 1]"),
    KX_ENTRY_DOC("double math_hamming(double,double)", math_hamming,
                 "Generalised Hamming window a + (a - 1) cos(x) (arguments x, a).", ""),
};

}  // namespace

std::span<const kx_entry_t> sigmoid_entries() { return kEntries; }

}  // namespace kx
