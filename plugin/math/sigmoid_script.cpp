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

const kx_entry_t kEntries[] = {
    KX_ENTRY("double math_logit(double)", math_logit),
    KX_ENTRY("double math_logistic(double)", math_logistic),
    KX_ENTRY("double math_gudermann(double)", math_gudermann),
    KX_ENTRY("double math_gudermann_inv(double)", math_gudermann_inv),
    KX_ENTRY("double math_boltzmann(double)", math_boltzmann),
    KX_ENTRY("double math_boltzmann_inv(double)", math_boltzmann_inv),
    KX_ENTRY("double math_hill(double, double)", math_hill),
    KX_ENTRY("double math_hill_inv(double, double)", math_hill_inv),
    KX_ENTRY("double math_gompertz(double)", math_gompertz),
    KX_ENTRY("double math_gompertz_inv(double)", math_gompertz_inv),
    KX_ENTRY("double math_richards(double, double)", math_richards),
    KX_ENTRY("double math_richards_inv(double, double)", math_richards_inv),
    KX_ENTRY("double math_weibull(double, double)", math_weibull),
    KX_ENTRY("double math_weibull_inv(double, double)", math_weibull_inv),
    KX_ENTRY("double math_gauss(double)", math_gauss),
    KX_ENTRY("double math_blackmann(double)", math_blackmann),
    KX_ENTRY("double math_lanczos(double,double)", math_lanczos),
    KX_ENTRY("double math_vorbis(double)", math_vorbis),
    KX_ENTRY("double math_kaiser(double,double)", math_kaiser),
    KX_ENTRY("double math_hamming(double,double)", math_hamming),
};

}  // namespace

std::span<const kx_entry_t> sigmoid_entries() { return kEntries; }

}  // namespace kx
