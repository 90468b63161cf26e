// The message forwarder that stands in callback slot 1 around every call into table 3.
#include "dotnet_bridge.h"

namespace kx::dotnet_bridge {

namespace {
void KX_STDCALL forward_message(const char *text) { host_message(text); }
}  // namespace

ForwardErrors::ForwardErrors() { orvex_callback()->error_out = forward_message; }
ForwardErrors::~ForwardErrors() { orvex_callback()->error_out = nullptr; }

cdc_call_t *library_of(Handle h) {
  return h ? static_cast<cdc_call_t *>(static_cast<void **>(h)[0]) : nullptr;
}

}  // namespace kx::dotnet_bridge
