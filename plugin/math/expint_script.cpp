// Script entries of the exponential, logarithmic, sine and cosine integrals and the sinc family.
#include "core/expint.h"
#include "core/sici.h"
#include "core/sinc.h"
#include "math_entry.h"
#include "math_groups.h"
#include "plugin_state.h"

namespace kx {
namespace {

double KX_STDCALL math_ei(double x) { return math_call(math::exp_integral_ei, x); }
double KX_STDCALL math_en(int n, double x) { return math_call(math::exp_integral_en, n, x); }
double KX_STDCALL math_li(double x) { return math_call(math::log_integral, x); }
double KX_STDCALL math_si(double x) { return math_call(math::sine_integral, x); }
double KX_STDCALL math_ci(double x) { return math_call(math::cosine_integral, x); }
double KX_STDCALL math_shi(double x) { return math_call(math::hyperbolic_sine_integral, x); }
double KX_STDCALL math_chi(double x) { return math_call(math::hyperbolic_cosine_integral, x); }
double KX_STDCALL math_sinc(double x) { return math_call(math::sinc, x); }
double KX_STDCALL math_sinhc(double x) { return math_call(math::sinhc, x); }
double KX_STDCALL math_tanc(double x) { return math_call(math::tanc, x); }
double KX_STDCALL math_tanhc(double x) { return math_call(math::tanhc, x); }
double KX_STDCALL math_jinc(double x) { return math_call(math::jinc, x); }

KX_DOC_FAMILY("integrals",
              "Exponential, logarithmic, sine and cosine integrals and the sinc family")

const kx_entry_t kEntries[] = {
    KX_ENTRY_DOC("double math_ei(double)", math_ei,
                 "Exponential integral Ei(x); for x < 0 it is -E1(-x).",
                 "-DBL_MAX with EINVAL at x = 0; DBL_MAX with EINVAL when it overflows"),
    KX_ENTRY_DOC("double math_en(int,double)", math_en,
                 "Generalised exponential integral E_n(x) of order |n| (n = 0 gives exp(-x)/x); x "
                 "< 0 counts as 0.",
                 "DBL_MAX at x = 0 for |n| <= 1"),
    KX_ENTRY_DOC("double math_li(double)", math_li, "Logarithmic integral li(x) = Ei(ln x).",
                 "0 for x <= 0; -DBL_MAX with EINVAL at x = 1"),
    KX_ENTRY_DOC("double math_si(double)", math_si,
                 "Sine integral Si(x), the integral of sin(t)/t from 0 to x.", ""),
    KX_ENTRY_DOC(
        "double math_ci(double)", math_ci,
        "Cosine integral Ci(x) = gamma + ln|x| + the integral of (cos(t) - 1)/t from 0 to |x|.",
        "-DBL_MAX at x = 0"),
    KX_ENTRY_DOC(
        "double math_shi(double)", math_shi,
        "Hyperbolic sine integral Shi(x), the integral of sinh(t)/t from 0 to x.",
        "+-inf where the value overflows a double (|x| from about 717.7 to 1000), +-DBL_MAX for "
        "|x| > 1000"),
    KX_ENTRY_DOC(
        "double math_chi(double)", math_chi,
        "Hyperbolic cosine integral Chi(x) = gamma + ln|x| + the integral of (cosh(t) - "
        "1)/t from 0 to |x|.",
        "-DBL_MAX at x = 0; +inf where the value overflows a double (|x| from about 717.7 to "
        "1000), DBL_MAX for |x| > 1000"),
    KX_ENTRY_DOC("double math_sinc(double)", math_sinc, "sin(x)/x, with its limit 1 at x = 0.", ""),
    KX_ENTRY_DOC("double math_sinhc(double)", math_sinhc, "sinh(x)/x, with its limit 1 at x = 0.",
                 "+inf when the result overflows a double (x beyond about 710)"),
    KX_ENTRY_DOC("double math_tanc(double)", math_tanc, "tan(x)/x, with its limit 1 at x = 0.", ""),
    KX_ENTRY_DOC("double math_tanhc(double)", math_tanhc, "tanh(x)/x, with its limit 1 at x = 0.",
                 ""),
    KX_ENTRY_DOC("double math_jinc(double)", math_jinc, "J1(x)/x, with its limit 0.5 at x = 0.",
                 ""),
};

}  // namespace

std::span<const kx_entry_t> expint_entries() { return kEntries; }

}  // namespace kx
