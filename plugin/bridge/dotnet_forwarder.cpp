// The message forwarder that stands in callback slot 1 around every call into table 3.
#include <cerrno>

#include "dotnet_bridge.h"

namespace kx::dotnet_bridge {

namespace {
unsigned g_forwarded = 0;  // texts passed on so far; the script thread alone calls table 3

void KX_STDCALL forward_message(const char *text) {
  ++g_forwarded;
  host_message(text);
}
}  // namespace

ForwardErrors::ForwardErrors() : forwarded_before_(g_forwarded) {
  orvex_callback()->error_out = forward_message;
}

ForwardErrors::~ForwardErrors() {
  orvex_callback()->error_out = nullptr;
  if (g_forwarded != forwarded_before_) Velloc_SetErrno(EINVAL);
}

void refuse(const char *message, int err) {
  host_message(message);
  Velloc_SetErrno(err);
}

cdc_call_t *library_of(Handle h) {
  return h ? static_cast<cdc_call_t *>(static_cast<void **>(h)[0]) : nullptr;
}

}  // namespace kx::dotnet_bridge
