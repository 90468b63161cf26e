// The call, wait and result functions on a compiled library.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "dotnet_bridge.h"

namespace kx::dotnet_bridge {

namespace {

enum Failure { kNone = 0, kNoMemory = 1, kBadElement = 2 };

void release_args(val_t *args, uint32_t n) {
  for (uint32_t i = 0; args && i < n; ++i) {
    if (args[i].type == CDC_RET_STR) Velloc_free(const_cast<wchar16_t *>(args[i].value.str));
  }
  std::free(args);
}

// Fills record i from a script `any`; returns the failure it meets.
Failure fill_arg(const VellocTable1_t *t1, velloc_any *a, val_t &rec) {
  const int id = t1->any_type_id(a);
  if (id >= VELLOC_TYPE_INT8 && id <= VELLOC_TYPE_INT64) {
    rec.type = CDC_RET_S64;
    rec.value.s64 = t1->any_int64(a);
  } else if (id >= VELLOC_TYPE_UINT8 && id <= VELLOC_TYPE_UINT64) {
    rec.type = CDC_RET_U64;
    rec.value.u64 = static_cast<uint64_t>(t1->any_int64(a));
  } else if (id == VELLOC_TYPE_FLOAT || id == VELLOC_TYPE_DOUBLE) {
    rec.type = CDC_RET_DBL;
    rec.value.dbl = t1->any_double(a);
  } else {
    const char *decl = t1->type_decl(id);
    if (!decl || std::strcmp(decl, "string") != 0) return kBadElement;
    rec.type = CDC_RET_STR;
    rec.value.str = t1->any_wstr(a);
    if (!rec.value.str) return kNoMemory;
  }
  return kNone;
}

}  // namespace

uint8_t call(Handle h, velloc_string *cls, velloc_string *func, velloc_array *args,
             uint8_t req_ret) {
  cdc_call_t *p = library_of(h);
  if (!p || __atomic_load_n(&p->state, __ATOMIC_ACQUIRE) != CDC_STATE_READY) return 255;
  wchar16_t *cls_w = Velloc_str2wc(cls);
  wchar16_t *func_w = Velloc_str2wc(func);
  Failure failure = cls_w && func_w ? kNone : kNoMemory;
  val_t *recs = nullptr;
  uint32_t m = 0;
  if (args && failure == kNone) {
    const VellocTable1_t *t1 = host_table1();
    m = t1->array_size(args);
    if (m != 0) {
      recs = static_cast<val_t *>(std::calloc(m, sizeof(val_t)));
      if (!recs) {
        Velloc_free(cls_w);
        Velloc_free(func_w);
        refuse(kOutOfMemory, ENOMEM);
        return 0;
      }
      // Every element is looked at; the last failing one decides the message.
      for (uint32_t i = 0; i < m; ++i) {
        const Failure f = fill_arg(t1, static_cast<velloc_any *>(t1->array_at(args, i)), recs[i]);
        if (f != kNone) failure = f;
      }
    }
  }
  if (failure != kNone) {
    Velloc_free(cls_w);
    Velloc_free(func_w);
    release_args(recs, m);
    // No call starts: EINVAL tells the script so, and a wait loop that checks errno ends.
    if (failure == kNoMemory)
      refuse(kOutOfMemory, ENOMEM);
    else
      refuse(kCaught, EINVAL);
    return 0;
  }
  uint8_t started;
  {
    ForwardErrors forward;
    started = orvex_dotnet()->run_func(p, cls_w, func_w, recs, m, req_ret);
  }
  if (started != 0) {  // the inputs did not go to a call: they are still ours
    Velloc_free(cls_w);
    Velloc_free(func_w);
    release_args(recs, m);
    return started;
  }
  Velloc_SetErrno(0);  // what the wait reports from here on belongs to this call
  return 0;
}

uint8_t wait_func(Handle h, uint32_t wait) {
  cdc_call_t *p = library_of(h);
  if (!p) return 1;
  // Only a posted call can be waited for; with none the service answers "not finished" at once,
  // for ever, so the script is told through errno.
  const uint8_t state = __atomic_load_n(&p->state, __ATOMIC_ACQUIRE);
  const bool pending =
      state == CDC_STATE_REQUESTED || state == CDC_STATE_FINISHED || state == CDC_STATE_RESULT;
  uint8_t r;
  {
    ForwardErrors forward;
    r = orvex_dotnet()->dotnet_wait_func(p, wait);
  }
  if (!pending) Velloc_SetErrno(EINVAL);
  if (r == 0) {
    // The call is over: its inputs are ours again. Cleared, so a second wait frees nothing.
    Velloc_free(const_cast<wchar16_t *>(p->str_class));
    Velloc_free(const_cast<wchar16_t *>(p->str_func));
    p->str_class = p->str_func = nullptr;
    if (p->p_arg) {
      release_args(const_cast<val_t *>(p->p_arg), p->sz_arg);
      p->p_arg = nullptr;
    }
  }
  return r;
}

velloc_string *ret_str(Handle h) {
  velloc_string *area = Velloc_StringArea();
  Velloc_wc2str(area, nullptr);  // never hand back an earlier text
  cdc_call_t *p = library_of(h);
  if (!p) return area;
  wchar16_t *text;
  {
    ForwardErrors forward;
    text = orvex_dotnet()->dotnet_ret_str(p);
  }
  if (text) {
    Velloc_wc2str(area, text);
    orvex_crt()->free(text);
    p->ret.str = nullptr;
  }
  return area;
}

uint64_t ret_u64(Handle h) {
  cdc_call_t *p = library_of(h);
  if (!p) return 0;
  ForwardErrors forward;
  return orvex_dotnet()->dotnet_ret_u64(p);
}

int64_t ret_s64(Handle h) {
  cdc_call_t *p = library_of(h);
  if (!p) return 0;
  ForwardErrors forward;
  return orvex_dotnet()->dotnet_ret_s64(p);
}

double ret_dbl(Handle h) {
  cdc_call_t *p = library_of(h);
  if (!p) return __builtin_nan("");
  ForwardErrors forward;
  return orvex_dotnet()->dotnet_ret_dbl(p);
}

}  // namespace kx::dotnet_bridge
