// The run-time code service behind table 3.
#pragma once

#include "orvex_api.h"

extern "C" {
uint32_t KX_STDCALL thread_dotnet(void *p);
void KX_STDCALL base_jseval(cdc_call_t *p);
cdc_call_t *KX_STDCALL begin_assembly(const wchar16_t *const *array_assembly, uint32_t sz_assembly,
                                      const wchar16_t *str_expr, uint16_t lang);
uint8_t KX_STDCALL run_func(cdc_call_t *p, const wchar16_t *str_class, const wchar16_t *str_func,
                            const val_t *p_arg, uint32_t sz_arg, uint8_t req_ret);
uint8_t KX_STDCALL dotnet_wait_func(cdc_call_t *p, uint32_t wait);
wchar16_t *KX_STDCALL dotnet_ret_str(cdc_call_t *p);
uint64_t KX_STDCALL dotnet_ret_u64(cdc_call_t *p);
int64_t KX_STDCALL dotnet_ret_s64(cdc_call_t *p);
double KX_STDCALL dotnet_ret_dbl(cdc_call_t *p);
void KX_STDCALL end_assembly(cdc_call_t *p);
wchar16_t *KX_STDCALL jsc_eval_str(cdc_call_t *p, const wchar16_t *str_expr);
uint64_t KX_STDCALL jsc_eval_u64(cdc_call_t *p, const wchar16_t *str_expr);
int64_t KX_STDCALL jsc_eval_s64(cdc_call_t *p, const wchar16_t *str_expr);
double KX_STDCALL jsc_eval_dbl(cdc_call_t *p, const wchar16_t *str_expr);
}
