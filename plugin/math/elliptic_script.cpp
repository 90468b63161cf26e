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

KX_DOC_FAMILY("elliptic", "Elliptic integrals")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("double math_comp_ellint_1(double)", math_comp_ellint_1,
                 "Complete elliptic integral of the first kind K(k), modulus k.",
                 "NaN with EINVAL for |k| >= 1"),
    KX_ENTRY_DOC("double math_comp_ellint_2(double)", math_comp_ellint_2,
                 "Complete elliptic integral of the second kind E(k), modulus k.",
                 "NaN with EINVAL for |k| > 1"),
    KX_ENTRY_DOC(
        "double math_comp_ellint_3(double,double)", math_comp_ellint_3,
        "Complete elliptic integral of the third kind Pi(n, k), with the weight 1/(1 + n "
        "sin^2) (arguments k, n).",
        "+inf at n = -1; NaN with EINVAL for |k| >= 1; NaN with EDOM for n < -1, where the "
        "weight has a pole inside the interval"),
    KX_ENTRY_DOC("double math_ellint_1(double,double)", math_ellint_1,
                 "Incomplete elliptic integral of the first kind F(phi, k) (arguments k, phi).",
                 "NaN with EINVAL for |k| >= 1"),
    KX_ENTRY_DOC("double math_ellint_2(double,double)", math_ellint_2,
                 "Incomplete elliptic integral of the second kind E(phi, k) (arguments k, phi).",
                 "NaN with EINVAL for |k| > 1"),
    KX_ENTRY_DOC("double math_ellint_3(double,double,double)", math_ellint_3,
                 "Incomplete elliptic integral of the third kind Pi(n; phi, k), with the weight "
                 "1/(1 + n sin^2) (arguments k, n, phi).",
                 "NaN with EINVAL for |k| >= 1"),
};

}  // namespace

std::span<const kx_entry_t> elliptic_entries() { return kEntries; }

}  // namespace kx
