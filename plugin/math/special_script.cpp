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

KX_DOC_FAMILY("special", "Error-function inverses, Dawson, Airy, zeta and Bessel functions")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("double math_erfc_inv(double)", erfc_inv_entry,
                 "Inverse complementary error function erfc^-1(x), for 0 < x < 2.",
                 "+inf for x <= 0, -inf for x >= 2"),
    KX_ENTRY_DOC("double math_erf_inv(double)", erf_inv_entry,
                 "Inverse error function erf^-1(x), for -1 < x < 1.",
                 "-inf for x <= -1, +inf for x >= 1"),
    KX_ENTRY_DOC("double math_airy_a(double)", airy_a_entry, "Airy function Ai(x).",
                 "0 for x > 103.892. Below about x = -1e17 the phase of the oscillation, "
                 "(2/3)|x|^1.5, is finer than a double's x can fix: values there keep the right "
                 "size (|x|^-1/4/sqrt(pi) at most) but not the right digits"),
    KX_ENTRY_DOC("double math_airy_b(double)", airy_b_entry, "Airy function Bi(x).",
                 "DBL_MAX for x > 103.892. Below about x = -1e17 only the size of the "
                 "oscillation is right, as for math_airy_a"),
    KX_ENTRY_DOC("double math_eta(double)", eta_entry,
                 "Dirichlet eta function eta(s) = (1 - 2^(1-s)) zeta(s).",
                 "0 for s < -170.6243, although the true value is finite (and huge) down to "
                 "about -260"),
    KX_ENTRY_DOC("double math_dawson(double)", dawson_entry,
                 "Dawson's integral F(x) = exp(-x^2) times the integral of exp(t^2) from 0 to x.",
                 ""),
    KX_ENTRY_DOC("double math_hzeta(double,double)", hzeta_entry,
                 "Hurwitz zeta function zeta(s, q) (arguments s, q).",
                 "+inf with EINVAL for s = 1 or q a non-positive integer; NaN with EINVAL for q < "
                 "0 with s not an integer"),
    KX_ENTRY_DOC(
        "double math_hzeta_inv(double,double)", hzeta_inv_entry,
        "Inverse of the Hurwitz zeta function: the s with zeta(s, q) = y (arguments y, q).",
        "NaN for q < 1; 1 for y above zeta(1 + 2^-63, q); for y < 0 only s from -1 to 1 is "
        "searched, and a y not reached there gives an end of that range with errno 0 "
        "(hzeta_inv(-1, 2) is 0.9, although zeta(-2, 2) = -1)"),
    KX_ENTRY_DOC("double math_rzeta(double)", rzeta_entry, "Riemann zeta function zeta(s).",
                 "+inf at s = 1; 0 for s < -170.6243, where the gamma function of the "
                 "reflection overflows a double, although the true value is finite (and huge) "
                 "down to about -260"),
    KX_ENTRY_DOC("double math_rzeta_inv(double)", rzeta_inv_entry,
                 "Inverse of the Riemann zeta function: the s with zeta(s) = y.",
                 "NaN with EINVAL for 0 < y < 1; 1 for y above about 9.2e18 (the roots there lie "
                 "closer to 1 than a double can) or not finite; 64.2 for y = 1"),
    KX_ENTRY_DOC("double math_bessel_jn(int,double)", bessel_jn_entry,
                 "Bessel function of the first kind J_n(x), integer order n.", ""),
    KX_ENTRY_DOC("double math_bessel_yn(int,double)", bessel_yn_entry,
                 "Bessel function of the second kind Y_n(x), integer order n.",
                 "-inf for x <= 0 (+inf for odd negative n)"),
    KX_ENTRY_DOC(
        "double math_bessel_in(int,double)", bessel_in_entry,
        "Modified Bessel function of the first kind I_n(x), integer order n.",
        "+-inf where the value overflows a double (|x| from about 713.99 for n = 0), with errno "
        "0; ERANGE only where the extended computation overflows too (|x| above "
        "about 11356)"),
    KX_ENTRY_DOC("double math_bessel_kn(int,double)", bessel_kn_entry,
                 "Modified Bessel function of the second kind K_n(x), integer order n.",
                 "+inf for x <= 0"),
    KX_ENTRY_DOC("double math_sph_bessel_jn(int,double)", sph_jn_entry,
                 "Spherical Bessel function of the first kind j_n(x), integer order n.",
                 "at x = 0 with n < 0: -inf for even n, NaN with EINVAL for odd n"),
    KX_ENTRY_DOC("double math_sph_bessel_yn(int,double)", sph_yn_entry,
                 "Spherical Bessel function of the second kind y_n(x), integer order n.",
                 "at x = 0: -inf for odd n > 0, 0 for odd n < 0, otherwise NaN with EINVAL"),
    KX_ENTRY_DOC("double math_sph_bessel_in(int,double)", sph_in_entry,
                 "Modified spherical Bessel function of the first kind i_n(x), integer order n.",
                 "at x = 0 with n < 0: -inf for even n, NaN with EINVAL for odd n"),
    KX_ENTRY_DOC(
        "double math_sph_bessel_kn(int,double)", sph_kn_entry,
        "Modified spherical Bessel function of the second kind k_n(x), with k_0(x) = "
        "exp(-x)/x and k_(-n-1) = k_n.",
        "at x = 0: +inf for an odd order m, NaN with EINVAL for an even one, where m = n for n "
        ">= 0 and -n-1 for n < 0 (so n = -1 gives NaN, n = -2 and -4 give +inf)"),
};

}  // namespace

std::span<const kx_entry_t> erf_airy_zeta_bessel_entries() { return kEntries; }

}  // namespace kx
