// Script entries of the orthogonal polynomials, polygamma, polylogarithm, Brillouin and Langevin.
#include <cstdint>

#include "core/magnetization.h"
#include "core/orthopoly.h"
#include "core/polygamma.h"
#include "core/polylog.h"
#include "math_entry.h"
#include "math_groups.h"
#include "plugin_state.h"

namespace kx {
namespace {

double KX_STDCALL math_hermite(uint32_t n, double x) { return math_call(math::hermite, n, x); }
double KX_STDCALL math_laguerre(int n, double x) { return math_call(math::laguerre, n, x); }
double KX_STDCALL math_assoc_laguerre(uint32_t n, uint32_t alpha, double x) {
  return math_call(math::assoc_laguerre_l, n, alpha, x);
}
double KX_STDCALL math_legendre(int n, double x) { return math_call(math::legendre_p, n, x); }
double KX_STDCALL math_assoc_legendre(int l, int m, double x) {
  return math_call(math::assoc_legendre, l, m, x);
}
double KX_STDCALL math_polygamma(int n, double x) { return math_call(math::polygamma, n, x); }
double KX_STDCALL math_polylog(int n, double x) { return math_call(math::polylog_core, n, x); }
// These two leave the host's errno alone.
double KX_STDCALL math_brillouin(uint32_t j, double x) {
  return math_call_quiet(math::brillouin, j, x);
}
double KX_STDCALL math_langevin(double x) { return math_call_quiet(math::langevin, x); }

KX_DOC_FAMILY("polynomials",
              "Orthogonal polynomials, polygamma, polylogarithm, Brillouin and Langevin functions")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("double math_hermite(uint,double)", math_hermite,
                 "Physicists' Hermite polynomial H_n(x).", "NaN with EINVAL for n above 10000000"),
    KX_ENTRY_DOC("double math_laguerre(int,double)", math_laguerre,
                 "Laguerre polynomial L_n(x); for n < 0 it is exp(x) L_(-n-1)(-x).",
                 "NaN with EINVAL for |n| above 10000000"),
    KX_ENTRY_DOC("double math_assoc_laguerre(uint,uint,double)", math_assoc_laguerre,
                 "Associated Laguerre polynomial L_n^a(x) (arguments n, a, x).",
                 "NaN with EINVAL for n above 10000000"),
    KX_ENTRY_DOC("double math_legendre(int,double)", math_legendre,
                 "Legendre polynomial P_n(x); for n < 0 it is P_(-n-1)(x).",
                 "NaN with EINVAL for |n| above 10000000"),
    KX_ENTRY_DOC(
        "double math_assoc_legendre(int,int,double)", math_assoc_legendre,
        "Associated Legendre function P_l^m(x) with the Condon-Shortley phase (arguments "
        "l, m, x); x is limited to [-1, 1], l < 0 counts as -l-1.",
        "0 for |m| > l; 0 with ERANGE for m != 0 at |x| >= 1 (the logarithm of 1 - x^2 = 0)"),
    KX_ENTRY_DOC(
        "double math_polygamma(int,double)", math_polygamma,
        "Polygamma function psi^(n)(x): n = 0 is the digamma function, n < 0 gives ln Gamma(x).",
        "at the poles x = 0, -1, -2, ...: n < 0 gives +inf with ERANGE; n = 0 gives NaN with "
        "EINVAL, but 0 without an error at x = 0; n > 0 gives +inf (odd n) or -inf (even n) with "
        "EINVAL"),
    KX_ENTRY_DOC("double math_polylog(int,double)", math_polylog,
                 "Polylogarithm Li_n(x) of integer order n, for x <= 1.",
                 "0 for x > 1 or n < -1; +inf at x = 1 for n <= 1"),
    KX_ENTRY_DOC("double math_brillouin(uint,double)", math_brillouin,
                 "Brillouin function B_J(x) (arguments J, x).",
                 "0 where it is not finite (x = 0, J = 0); errno is not passed on"),
    KX_ENTRY_DOC("double math_langevin(double)", math_langevin,
                 "Langevin function L(x) = coth(x) - 1/x.", "0 at x = 0; errno is not passed on"),
};

}  // namespace

std::span<const kx_entry_t> orthopoly_entries() { return kEntries; }

}  // namespace kx
