// Script entry functions for the inverse error functions, Dawson, Airy, zeta, eta and Bessel
// functions (registration indexes 15 to 32).
#include <span>

#include "airy.h"
#include "bessel.h"
#include "bessel_spherical.h"
#include "dawson.h"
#include "erf_inverse.h"
#include "math_entry.h"
#include "math_groups.h"
#include "plugin_state.h"
#include "zeta.h"
#include "zeta_inverse.h"

namespace kx {

namespace {

using namespace kx::math;

double KX_STDCALL erfc_inv_entry(double x) { return math_call(erfc_inv, x); }
double KX_STDCALL erf_inv_entry(double x) { return math_call(erf_inv, x); }
double KX_STDCALL airy_a_entry(double x) { return math_call(airy_ai, x); }
double KX_STDCALL airy_b_entry(double x) { return math_call(airy_bi, x); }
double KX_STDCALL eta_entry(double s) { return math_call(dirichlet_eta, s); }
double KX_STDCALL dawson_entry(double x) { return math_call(dawson, x); }
double KX_STDCALL hzeta_entry(double s, double q) { return math_call(hurwitz_zeta, s, q); }
double KX_STDCALL hzeta_inv_entry(double y, double q) { return math_call(hurwitz_zeta_inv, y, q); }
double KX_STDCALL rzeta_entry(double s) { return math_call(riemann_zeta, s); }
double KX_STDCALL rzeta_inv_entry(double y) { return math_call(riemann_zeta_inv, y); }
double KX_STDCALL bessel_jn_entry(int n, double x) { return math_call(bessel_jn, n, x); }
double KX_STDCALL bessel_yn_entry(int n, double x) { return math_call(bessel_yn, n, x); }
double KX_STDCALL bessel_in_entry(int n, double x) { return math_call(bessel_in, n, x); }
double KX_STDCALL bessel_kn_entry(int n, double x) { return math_call(bessel_kn, n, x); }
double KX_STDCALL sph_jn_entry(int n, double x) { return math_call(sph_bessel_j, n, x); }
double KX_STDCALL sph_yn_entry(int n, double x) { return math_call(sph_bessel_y, n, x); }
double KX_STDCALL sph_in_entry(int n, double x) { return math_call(sph_bessel_i, n, x); }
double KX_STDCALL sph_kn_entry(int n, double x) { return math_call(sph_bessel_k, n, x); }

const kx_entry_t kEntries[] = {
    KX_ENTRY("double math_erfc_inv(double)", erfc_inv_entry),
    KX_ENTRY("double math_erf_inv(double)", erf_inv_entry),
    KX_ENTRY("double math_airy_a(double)", airy_a_entry),
    KX_ENTRY("double math_airy_b(double)", airy_b_entry),
    KX_ENTRY("double math_eta(double)", eta_entry),
    KX_ENTRY("double math_dawson(double)", dawson_entry),
    KX_ENTRY("double math_hzeta(double,double)", hzeta_entry),
    KX_ENTRY("double math_hzeta_inv(double,double)", hzeta_inv_entry),
    KX_ENTRY("double math_rzeta(double)", rzeta_entry),
    KX_ENTRY("double math_rzeta_inv(double)", rzeta_inv_entry),
    KX_ENTRY("double math_bessel_jn(int,double)", bessel_jn_entry),
    KX_ENTRY("double math_bessel_yn(int,double)", bessel_yn_entry),
    KX_ENTRY("double math_bessel_in(int,double)", bessel_in_entry),
    KX_ENTRY("double math_bessel_kn(int,double)", bessel_kn_entry),
    KX_ENTRY("double math_sph_bessel_jn(int,double)", sph_jn_entry),
    KX_ENTRY("double math_sph_bessel_yn(int,double)", sph_yn_entry),
    KX_ENTRY("double math_sph_bessel_in(int,double)", sph_in_entry),
    KX_ENTRY("double math_sph_bessel_kn(int,double)", sph_kn_entry),
};

}  // namespace

std::span<const kx_entry_t> erf_airy_zeta_bessel_entries() { return kEntries; }

}  // namespace kx
