// Script entries of the Legendre elliptic integrals (modulus first, then n and phi).
#include "core/elliptic.h"
#include "math_entry.h"
#include "math_groups.h"
#include "plugin_state.h"

namespace kx {
namespace {

double KX_STDCALL math_comp_ellint_1(double k) { return math_call(math::comp_ellint_1, k); }
double KX_STDCALL math_comp_ellint_2(double k) { return math_call(math::comp_ellint_2, k); }
double KX_STDCALL math_comp_ellint_3(double k, double n) {
  return math_call(math::comp_ellint_3, k, n);
}
double KX_STDCALL math_ellint_1(double k, double phi) { return math_call(math::ellint_1, k, phi); }
double KX_STDCALL math_ellint_2(double k, double phi) { return math_call(math::ellint_2, k, phi); }
double KX_STDCALL math_ellint_3(double k, double n, double phi) {
  return math_call(math::ellint_3, k, n, phi);
}

const kx_entry_t kEntries[] = {
    KX_ENTRY("double math_comp_ellint_1(double)", math_comp_ellint_1),
    KX_ENTRY("double math_comp_ellint_2(double)", math_comp_ellint_2),
    KX_ENTRY("double math_comp_ellint_3(double,double)", math_comp_ellint_3),
    KX_ENTRY("double math_ellint_1(double,double)", math_ellint_1),
    KX_ENTRY("double math_ellint_2(double,double)", math_ellint_2),
    KX_ENTRY("double math_ellint_3(double,double,double)", math_ellint_3),
};

}  // namespace

std::span<const kx_entry_t> elliptic_entries() { return kEntries; }

}  // namespace kx
