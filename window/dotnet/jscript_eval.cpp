// Expression evaluation: synchronous, on the caller's thread, with that thread's engine.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "dotnet_service.h"
#include "error_report.h"
#include "jscript_engine.h"
#include "jscript_net_bridge.h"
#include "library_pin.h"
#include "orvex_dotnet.h"
#include "utf.h"

namespace {

// One engine per calling thread, kept between evaluations: creating one costs about half a
// millisecond. Names declared by one evaluation stay visible to the next on that thread. The
// library stays loaded from then on: the engine is this thread's until it ends, and unloading
// would leave the thread's storage and its destructor pointing into unmapped code.
kx::dotnet::JsEngine *thread_engine() {
  thread_local std::unique_ptr<kx::dotnet::JsEngine> engine;
  if (!engine) {
    kx::orvex::pin_library();
    engine = kx::dotnet::JsEngine::create(kx::dotnet::install_net_bridge);
  }
  return engine.get();
}

// Clears the scratch record and evaluates; a null expression is refused.
cdc_call_t *prepare(cdc_call_t *p, const wchar16_t *str_expr, uint8_t req_ret) {
  std::memset(p, 0, sizeof(cdc_call_t));
  p->str_expr = str_expr;
  if (!str_expr) {
    p->err = CDC_ERR_EXCEPTION;
    if (req_ret == CDC_RET_DBL) p->ret.dbl = std::numeric_limits<double>::quiet_NaN();
    kx::dotnet::throw_except(p);
    return nullptr;
  }
  p->req_ret = req_ret;
  if (req_ret == CDC_RET_DBL) p->ret.dbl = std::numeric_limits<double>::quiet_NaN();
  base_jseval(p);
  return p;
}

}  // namespace

extern "C" {

void KX_STDCALL base_jseval(cdc_call_t *p) {
  if (!p) return;
  try {
    kx::dotnet::JsEngine *engine = thread_engine();
    if (!engine) {
      kx::dotnet::set_error(p, CDC_ERR_NOMEM, nullptr);
    } else {
      std::u16string_view expr;
      if (p->str_expr) expr = std::u16string_view(p->str_expr, kx::platform::u16len(p->str_expr));
      if (auto f = engine->evaluate(*p, expr))
        kx::dotnet::set_error(p, f->err, f->text ? &*f->text : nullptr);
    }
  } catch (const std::bad_alloc &) {
    kx::dotnet::set_error(p, CDC_ERR_NOMEM, nullptr);
  } catch (...) {
    kx::dotnet::set_error(p, CDC_ERR_EXCEPTION, nullptr);
  }
  kx::dotnet::throw_except(p);
}

// p may be null: a record of our own is used then.
wchar16_t *KX_STDCALL jsc_eval_str(cdc_call_t *p, const wchar16_t *str_expr) {
  cdc_call_t own;
  cdc_call_t *r = prepare(p ? p : &own, str_expr, CDC_RET_STR);
  return r ? r->ret.str : nullptr;
}

uint64_t KX_STDCALL jsc_eval_u64(cdc_call_t *p, const wchar16_t *str_expr) {
  cdc_call_t own;
  cdc_call_t *r = prepare(p ? p : &own, str_expr, CDC_RET_U64);
  return r ? r->ret.u64 : 0;
}

int64_t KX_STDCALL jsc_eval_s64(cdc_call_t *p, const wchar16_t *str_expr) {
  cdc_call_t own;
  cdc_call_t *r = prepare(p ? p : &own, str_expr, CDC_RET_S64);
  return r ? r->ret.s64 : 0;
}

double KX_STDCALL jsc_eval_dbl(cdc_call_t *p, const wchar16_t *str_expr) {
  cdc_call_t own;
  cdc_call_t *r = prepare(p ? p : &own, str_expr, CDC_RET_DBL);
  return r ? r->ret.dbl : std::numeric_limits<double>::quiet_NaN();
}

}  // extern "C"
