// The compiled-library half of table 3: begin_assembly starts a worker per library that
// compiles and then runs one call at a time; the caller meets it again through
// dotnet_wait_func and the result functions.
#include "dotnet_service.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "code_library.h"
#include "error_report.h"
#include "library_pin.h"
#include "orvex_dotnet.h"
#include "sync.h"

using kx::dotnet::Failure;
using kx::platform::Event;
using kx::platform::kInfinite;
using kx::platform::ThreadHandle;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The worker writes state while the caller may read it (and the plug-in polls it).
std::atomic_ref<uint8_t> state_of(cdc_call_t *p) { return std::atomic_ref<uint8_t>(p->state); }

Event *req_event(cdc_call_t *p) { return static_cast<Event *>(p->h_req); }
Event *ret_event(cdc_call_t *p) { return static_cast<Event *>(p->h_ret); }

void record_failure(cdc_call_t *p, const Failure &f) {
  kx::dotnet::set_error(p, f.err, f.text ? &*f.text : nullptr);
}

void close_handles(cdc_call_t *p) {
  delete static_cast<ThreadHandle *>(p->h_thread);  // joins the worker
  delete req_event(p);
  delete ret_event(p);
  p->h_thread = p->h_req = p->h_ret = nullptr;
}

// Runs the pending call; any failure, a C++ one included, is left in the record.
void run_pending_call(kx::dotnet::CodeLibrary &lib, cdc_call_t *p) {
  try {
    if (auto f = lib.call(*p)) record_failure(p, *f);
  } catch (const std::bad_alloc &) {
    kx::dotnet::set_error(p, CDC_ERR_NOMEM, nullptr);
  } catch (...) {
    kx::dotnet::set_error(p, CDC_ERR_EXCEPTION, nullptr);
  }
}

// Takes the result of a finished call: true (and state 1) when one was waiting.
bool take_result(cdc_call_t *p) {
  if (!p) return false;
  uint8_t expected = CDC_STATE_RESULT;
  return state_of(p).compare_exchange_strong(expected, CDC_STATE_READY);
}

}  // namespace

namespace {

template <typename T>
T take_number(cdc_call_t *p, T fail) {
  T r = fail;
  if (take_result(p)) {
    switch (p->req_ret) {
      case CDC_RET_U64:
        r = static_cast<T>(p->ret.u64);
        break;
      case CDC_RET_S64:
        r = static_cast<T>(p->ret.s64);
        break;
      case CDC_RET_DBL:
        if constexpr (std::is_floating_point_v<T>) {
          r = p->ret.dbl;
        } else {
          // Out-of-range doubles (NaN included) have no integer value.
          const double d = p->ret.dbl;
          if (d >= static_cast<double>(std::numeric_limits<T>::min()) &&
              d < static_cast<double>(std::numeric_limits<T>::max()))
            r = static_cast<T>(d);
        }
        break;
      case CDC_RET_STR:
        std::free(p->ret.str);
        p->ret.str = nullptr;
        break;
      default:
        break;
    }
  }
  if (p) kx::dotnet::throw_except(p);
  return r;
}

}  // namespace

extern "C" {

uint32_t KX_STDCALL thread_dotnet(void *arg) {
  auto *p = static_cast<cdc_call_t *>(arg);
  if (!p || !p->h_req || !p->h_ret) return 0;  // only a record from begin_assembly has a worker
  std::unique_ptr<kx::dotnet::CodeLibrary> lib;
  try {
    lib = p->lang == CDC_LANG_JSCRIPT ? kx::dotnet::make_jscript_library()
                                      : kx::dotnet::make_csharp_library();
    if (auto f = lib->compile(*p)) record_failure(p, *f);
  } catch (const std::bad_alloc &) {
    kx::dotnet::set_error(p, CDC_ERR_NOMEM, nullptr);
  } catch (...) {
    kx::dotnet::set_error(p, CDC_ERR_EXCEPTION, nullptr);
  }
  const bool compiled = p->err == CDC_ERR_NONE;
  state_of(p).store(compiled ? CDC_STATE_READY : CDC_STATE_ENDED);
  ret_event(p)->set();

  while (compiled) {
    req_event(p)->wait(kInfinite);
    const uint8_t c = state_of(p).load();
    bool ended = c == CDC_STATE_ENDED;
    if (c == CDC_STATE_REQUESTED) {
      run_pending_call(*lib, p);
      // end_assembly may have ended the library while the call ran: then leave.
      uint8_t expected = CDC_STATE_REQUESTED;
      ended = !state_of(p).compare_exchange_strong(expected, CDC_STATE_FINISHED);
    }
    ret_event(p)->set();
    if (ended) break;
  }

  lib.reset();
  state_of(p).store(CDC_STATE_ENDED);
  ret_event(p)->set();
  return 0;
}

cdc_call_t *KX_STDCALL begin_assembly(const wchar16_t *const *array_assembly, uint32_t sz_assembly,
                                      const wchar16_t *str_expr, uint16_t lang) {
  auto *p = static_cast<cdc_call_t *>(std::calloc(1, sizeof(cdc_call_t)));
  if (!p) {
    kx::dotnet::throw_except(nullptr);
    return nullptr;
  }
  p->sz_assembly = array_assembly ? sz_assembly : 0;
  p->array_assembly = array_assembly;
  p->lang = lang;
  p->str_expr = str_expr;

  p->h_ret = new (std::nothrow) Event(false);
  p->h_req = new (std::nothrow) Event(false);
  if (p->h_ret && p->h_req) {
    kx::orvex::pin_library();
    try {
      p->h_thread = new ThreadHandle([p] { thread_dotnet(p); });
    } catch (...) {
      p->h_thread = nullptr;
    }
  }
  if (!p->h_thread) {
    kx::dotnet::set_error(p, CDC_ERR_EXCEPTION, nullptr);
    kx::dotnet::throw_except(p);
    close_handles(p);
    std::free(p);
    return nullptr;
  }
  ret_event(p)->wait(kInfinite);
  if (state_of(p).load() == CDC_STATE_READY) {
    // The source and reference list are read only while compiling.
    p->str_expr = nullptr;
    p->array_assembly = nullptr;
    return p;
  }
  end_assembly(p);
  return nullptr;
}

uint8_t KX_STDCALL run_func(cdc_call_t *p, const wchar16_t *str_class, const wchar16_t *str_func,
                            const val_t *p_arg, uint32_t sz_arg, uint8_t req_ret) {
  if (!p || state_of(p).load() != CDC_STATE_READY) return 255;
  std::memset(&p->ret, 0, 16);
  p->req_ret = req_ret;
  if (req_ret == CDC_RET_DBL) p->ret.dbl = kNaN;
  std::free(p->errmsg);
  p->errmsg = nullptr;
  p->err = CDC_ERR_NONE;
  p->str_class = str_class;
  p->str_func = str_func;
  p->sz_arg = p_arg ? sz_arg : 0;
  p->p_arg = p_arg;
  state_of(p).store(CDC_STATE_REQUESTED);
  req_event(p)->set();
  return 0;
}

uint8_t KX_STDCALL dotnet_wait_func(cdc_call_t *p, uint32_t wait) {
  if (!p) return 1;
  switch (state_of(p).load()) {
    case CDC_STATE_REQUESTED:
    case CDC_STATE_FINISHED:
      if (!ret_event(p)->wait(wait)) return 1;
      kx::dotnet::throw_except(p);
      state_of(p).store(p->req_ret != CDC_RET_NONE ? CDC_STATE_RESULT : CDC_STATE_READY);
      return 0;
    case CDC_STATE_RESULT:
      return 0;
    default:
      return 1;
  }
}

// A result is fetched with the function of its kind. A text asked for as a number (or the
// other way round) gives the failure value rather than a pointer's bits, and the text is
// released; numbers of another kind are converted by value.
wchar16_t *KX_STDCALL dotnet_ret_str(cdc_call_t *p) {
  wchar16_t *r = nullptr;
  if (take_result(p) && p->req_ret == CDC_RET_STR) r = p->ret.str;
  if (p) kx::dotnet::throw_except(p);
  return r;
}

uint64_t KX_STDCALL dotnet_ret_u64(cdc_call_t *p) { return take_number<uint64_t>(p, 0); }
int64_t KX_STDCALL dotnet_ret_s64(cdc_call_t *p) { return take_number<int64_t>(p, 0); }
double KX_STDCALL dotnet_ret_dbl(cdc_call_t *p) { return take_number<double>(p, kNaN); }

void KX_STDCALL end_assembly(cdc_call_t *p) {
  if (!p) return;
  const uint8_t was = state_of(p).exchange(CDC_STATE_ENDED);
  if (req_event(p)) req_event(p)->set();
  close_handles(p);  // returns once a running call has finished
  // A text result that was never handed out is still ours.
  const bool unfetched =
      was == CDC_STATE_REQUESTED || was == CDC_STATE_FINISHED || was == CDC_STATE_RESULT;
  if (unfetched && p->req_ret == CDC_RET_STR) std::free(p->ret.str);
  kx::dotnet::throw_except(p);
  std::free(p);
}

}  // extern "C"
