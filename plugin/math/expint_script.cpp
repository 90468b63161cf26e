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

const kx_entry_t kEntries[] = {
    KX_ENTRY("double math_ei(double)", math_ei),
    KX_ENTRY("double math_en(int,double)", math_en),
    KX_ENTRY("double math_li(double)", math_li),
    KX_ENTRY("double math_si(double)", math_si),
    KX_ENTRY("double math_ci(double)", math_ci),
    KX_ENTRY("double math_shi(double)", math_shi),
    KX_ENTRY("double math_chi(double)", math_chi),
    KX_ENTRY("double math_sinc(double)", math_sinc),
    KX_ENTRY("double math_sinhc(double)", math_sinhc),
    KX_ENTRY("double math_tanc(double)", math_tanc),
    KX_ENTRY("double math_tanhc(double)", math_tanhc),
    KX_ENTRY("double math_jinc(double)", math_jinc),
};

}  // namespace

std::span<const kx_entry_t> expint_entries() { return kEntries; }

}  // namespace kx
