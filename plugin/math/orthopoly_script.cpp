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

const kx_entry_t kEntries[] = {
    KX_ENTRY("double math_hermite(uint,double)", math_hermite),
    KX_ENTRY("double math_laguerre(int,double)", math_laguerre),
    KX_ENTRY("double math_assoc_laguerre(uint,uint,double)", math_assoc_laguerre),
    KX_ENTRY("double math_legendre(int,double)", math_legendre),
    KX_ENTRY("double math_assoc_legendre(int,int,double)", math_assoc_legendre),
    KX_ENTRY("double math_polygamma(int,double)", math_polygamma),
    KX_ENTRY("double math_polylog(int,double)", math_polylog),
    KX_ENTRY("double math_brillouin(uint,double)", math_brillouin),
    KX_ENTRY("double math_langevin(double)", math_langevin),
};

}  // namespace

std::span<const kx_entry_t> orthopoly_entries() { return kEntries; }

}  // namespace kx
