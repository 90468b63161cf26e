#include "dotnet_bridge.h"

namespace kx {

namespace {

using namespace dotnet_bridge;

const kx_entry_t kEntries[] = {
    KX_ENTRY("pointer_t dotnet_begin_csc(const string[] &in,const string &in)", begin_csc),
    KX_ENTRY("pointer_t dotnet_begin_jsc(const string[] &in,const string &in)", begin_jsc),
    KX_ENTRY("pointer_t dotnet_end(pointer_t)", end),
    KX_ENTRY("uint8 dotnet_call_void(pointer_t,const string &in,const string &in)",
             call_plain<CDC_RET_NONE>),
    KX_ENTRY("uint8 dotnet_call_void(pointer_t,const string &in,const string &in,const any[] &in)",
             call_with_args<CDC_RET_NONE>),
    KX_ENTRY("uint8 dotnet_call_str(pointer_t,const string &in,const string &in)",
             call_plain<CDC_RET_STR>),
    KX_ENTRY("uint8 dotnet_call_str(pointer_t,const string &in,const string &in,const any[] &in)",
             call_with_args<CDC_RET_STR>),
    KX_ENTRY("uint8 dotnet_call_u64(pointer_t,const string &in,const string &in)",
             call_plain<CDC_RET_U64>),
    KX_ENTRY("uint8 dotnet_call_u64(pointer_t,const string &in,const string &in,const any[] &in)",
             call_with_args<CDC_RET_U64>),
    KX_ENTRY("uint8 dotnet_call_s64(pointer_t,const string &in,const string &in)",
             call_plain<CDC_RET_S64>),
    KX_ENTRY("uint8 dotnet_call_s64(pointer_t,const string &in,const string &in,const any[] &in)",
             call_with_args<CDC_RET_S64>),
    KX_ENTRY("uint8 dotnet_call_dbl(pointer_t,const string &in,const string &in)",
             call_plain<CDC_RET_DBL>),
    KX_ENTRY("uint8 dotnet_call_dbl(pointer_t,const string &in,const string &in,const any[] &in)",
             call_with_args<CDC_RET_DBL>),
    KX_ENTRY("uint8 dotnet_wait_func(pointer_t,uint)", wait_func),
    KX_ENTRY("string &dotnet_ret_str(pointer_t)", ret_str),
    KX_ENTRY("uint64 dotnet_ret_u64(pointer_t)", ret_u64),
    KX_ENTRY("int64 dotnet_ret_s64(pointer_t)", ret_s64),
    KX_ENTRY("double dotnet_ret_dbl(pointer_t)", ret_dbl),
    KX_ENTRY("string &jsc_eval_str(const string &in)", eval_str),
    KX_ENTRY("uint64 jsc_eval_u64(const string &in)", eval_u64),
    KX_ENTRY("int64 jsc_eval_s64(const string &in)", eval_s64),
    KX_ENTRY("double jsc_eval_dbl(const string &in)", eval_dbl),
};
static_assert(std::size(kEntries) == 22);

}  // namespace

// Registered in this order (indexes 135 to 156).
std::span<const kx_entry_t> dotnet_entries() { return kEntries; }

}  // namespace kx
