// The .NET script functions: compiling C# and JScript, calling into the compiled code and
// evaluating JScript expressions through table 3 of the window library.
#pragma once

#include "orvex_dotnet.h"
#include "plugin_state.h"

namespace kx::dotnet_bridge {

inline constexpr const char *kOutOfMemory = "Out of memory.\n";
inline constexpr const char *kCaught = "Caught an exception.\n";

// While alive, the window library's error texts go to the host's message output. A text that
// arrives also hands EINVAL to the script, so that a failed compile, call or evaluation can be
// told from an empty result without reading the messages.
class ForwardErrors {
 public:
  ForwardErrors();
  ~ForwardErrors();
  ForwardErrors(const ForwardErrors &) = delete;
  ForwardErrors &operator=(const ForwardErrors &) = delete;

 private:
  unsigned forwarded_before_;
};

// A failure of the plug-in itself: its message on the host's output, its errno to the script.
void refuse(const char *message, int err);

// The handle a script holds: element 0 the compiled library, then the reference names.
using Handle = void *;
cdc_call_t *library_of(Handle h);

Handle begin_csc(velloc_array *refs, velloc_string *source);
Handle begin_jsc(velloc_array *refs, velloc_string *source);
Handle end(Handle h);

// Starts a call whose result kind is req_ret (CDC_RET_*); args may be null (no arguments).
uint8_t call(Handle h, velloc_string *cls, velloc_string *func, velloc_array *args,
             uint8_t req_ret);

// The script forms of call: one result kind each, without and with an argument array.
template <uint8_t Kind>
uint8_t call_plain(Handle h, velloc_string *cls, velloc_string *func) {
  return call(h, cls, func, nullptr, Kind);
}
template <uint8_t Kind>
uint8_t call_with_args(Handle h, velloc_string *cls, velloc_string *func, velloc_array *args) {
  return call(h, cls, func, args, Kind);
}

uint8_t wait_func(Handle h, uint32_t wait);
velloc_string *ret_str(Handle h);
uint64_t ret_u64(Handle h);
int64_t ret_s64(Handle h);
double ret_dbl(Handle h);

velloc_string *eval_str(velloc_string *expr);
uint64_t eval_u64(velloc_string *expr);
int64_t eval_s64(velloc_string *expr);
double eval_dbl(velloc_string *expr);

}  // namespace kx::dotnet_bridge
