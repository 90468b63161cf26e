// jsc_eval_str, jsc_eval_u64, jsc_eval_s64 and jsc_eval_dbl: synchronous JScript evaluation.
#include <cerrno>
#include <limits>

#include "dotnet_bridge.h"

namespace kx::dotnet_bridge {

namespace {

cdc_call_t g_scratch;  // the service clears it before every evaluation

}  // namespace

velloc_string *eval_str(velloc_string *expr) {
  velloc_string *area = Velloc_StringArea();
  Velloc_wc2str(area, nullptr);
  HostWide text = host_wide(expr);
  if (!text) {
    refuse(kOutOfMemory, ENOMEM);
    return area;
  }
  wchar16_t *r;
  Velloc_SetErrno(0);
  {
    ForwardErrors forward;
    r = orvex_dotnet()->jsc_eval_str(&g_scratch, text.get());
  }
  if (r) {
    Velloc_wc2str(area, r);
    orvex_crt()->free(r);
  }
  return area;
}

uint64_t eval_u64(velloc_string *expr) {
  HostWide text = host_wide(expr);
  if (!text) {
    refuse(kOutOfMemory, ENOMEM);
    return 0;
  }
  Velloc_SetErrno(0);
  ForwardErrors forward;
  return orvex_dotnet()->jsc_eval_u64(&g_scratch, text.get());
}

int64_t eval_s64(velloc_string *expr) {
  HostWide text = host_wide(expr);
  if (!text) {
    refuse(kOutOfMemory, ENOMEM);
    return 0;
  }
  Velloc_SetErrno(0);
  ForwardErrors forward;
  return orvex_dotnet()->jsc_eval_s64(&g_scratch, text.get());
}

double eval_dbl(velloc_string *expr) {
  HostWide text = host_wide(expr);
  if (!text) {
    refuse(kOutOfMemory, ENOMEM);
    return std::numeric_limits<double>::quiet_NaN();
  }
  Velloc_SetErrno(0);
  ForwardErrors forward;
  return orvex_dotnet()->jsc_eval_dbl(&g_scratch, text.get());
}

}  // namespace kx::dotnet_bridge
