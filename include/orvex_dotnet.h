/* Records of the run-time code service (table 3): a compiled library and a call argument. */
#ifndef ORVEX_DOTNET_H
#define ORVEX_DOTNET_H

#include "orvex_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes (req_ret) and argument types (val_t.type). */
enum { CDC_RET_NONE = 0, CDC_RET_STR = 1, CDC_RET_U64 = 2, CDC_RET_S64 = 3, CDC_RET_DBL = 4 };

/* Life of a compiled library (cdc_call_t.state). */
enum {
  CDC_STATE_NEW = 0,
  CDC_STATE_READY = 1,
  CDC_STATE_REQUESTED = 2,
  CDC_STATE_FINISHED = 3,
  CDC_STATE_RESULT = 4,
  CDC_STATE_ENDED = 5
};

/* Pending error kinds (cdc_call_t.err). */
enum { CDC_ERR_NONE = 0, CDC_ERR_NOMEM = 1, CDC_ERR_EXCEPTION = 2 };

/* Languages (cdc_call_t.lang): JScript; every other value is C#. */
enum { CDC_LANG_CSHARP = 1, CDC_LANG_JSCRIPT = 2 };

typedef union cdc_value_t {
  const wchar16_t *str;
  uint64_t u64;
  int64_t s64;
  double dbl;
} cdc_value_t;

/* One call argument, owned by the caller. */
struct val_t {
  cdc_value_t value;
  uint8_t type; /* CDC_RET_U64, _S64, _DBL; any other value is a string */
  uint8_t reserved[7];
};

typedef union cdc_ret_t {
  wchar16_t *str;
  uint64_t u64;
  int64_t s64;
  double dbl;
} cdc_ret_t;

/* A compiled library with its worker, or the scratch record of an evaluation. */
struct cdc_call_t {
  void *h_thread; /* the worker */
  void *h_req;    /* request event, auto-reset: caller -> worker */
  void *h_ret;    /* reply event, auto-reset: worker -> caller */
  const wchar16_t *const *array_assembly;
  const wchar16_t *str_expr;
  const wchar16_t *str_class;
  const wchar16_t *str_func;
  uint32_t sz_assembly;
  uint32_t sz_arg;
  const val_t *p_arg;
  cdc_ret_t ret;
  uint8_t req_ret;
  uint8_t reserved[7]; /* cleared together with ret */
  uint16_t lang;
  uint8_t state;
  uint8_t err;
  char *errmsg; /* UTF-8, LF line ends, released by the service when reported */
};

#ifdef __cplusplus
}

static_assert(sizeof(val_t) == 16 && offsetof(val_t, type) == 8);
#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(cdc_call_t) == 64);
static_assert(offsetof(cdc_call_t, h_req) == 4 && offsetof(cdc_call_t, h_ret) == 8);
static_assert(offsetof(cdc_call_t, array_assembly) == 12 && offsetof(cdc_call_t, str_expr) == 16);
static_assert(offsetof(cdc_call_t, str_class) == 20 && offsetof(cdc_call_t, str_func) == 24);
static_assert(offsetof(cdc_call_t, sz_assembly) == 28 && offsetof(cdc_call_t, sz_arg) == 32);
static_assert(offsetof(cdc_call_t, p_arg) == 36 && offsetof(cdc_call_t, ret) == 40);
static_assert(offsetof(cdc_call_t, req_ret) == 48 && offsetof(cdc_call_t, lang) == 56);
static_assert(offsetof(cdc_call_t, state) == 58 && offsetof(cdc_call_t, err) == 59);
static_assert(offsetof(cdc_call_t, errmsg) == 60);
#else
static_assert(sizeof(cdc_call_t) == 104);
static_assert(offsetof(cdc_call_t, h_req) == 8 && offsetof(cdc_call_t, h_ret) == 16);
static_assert(offsetof(cdc_call_t, array_assembly) == 24 && offsetof(cdc_call_t, str_expr) == 32);
static_assert(offsetof(cdc_call_t, str_class) == 40 && offsetof(cdc_call_t, str_func) == 48);
static_assert(offsetof(cdc_call_t, sz_assembly) == 56 && offsetof(cdc_call_t, sz_arg) == 60);
static_assert(offsetof(cdc_call_t, p_arg) == 64 && offsetof(cdc_call_t, ret) == 72);
static_assert(offsetof(cdc_call_t, req_ret) == 80 && offsetof(cdc_call_t, lang) == 88);
static_assert(offsetof(cdc_call_t, state) == 90 && offsetof(cdc_call_t, err) == 91);
static_assert(offsetof(cdc_call_t, errmsg) == 96);
#endif
#endif

#endif
