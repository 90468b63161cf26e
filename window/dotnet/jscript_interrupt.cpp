// Interrupts of running JScript code: a count of interrupts, and per thread the count at which
// its current engine call began. The engine keeps throwing while the check says so, until the
// call has unwound, so the answer must not change within a call.
#include "jscript_interrupt.h"

#include <atomic>

#include "kx_platform.h"
#include "orvex_api.h"

namespace kx::dotnet {
namespace {

std::atomic<unsigned> g_interrupts{0};
thread_local unsigned t_started = 0;
thread_local bool t_active = false;

}  // namespace

InterruptScope::InterruptScope() : outer_(t_started), outer_active_(t_active) {
  // A nested call (JScript reached again from .NET code it called) belongs to the outer one.
  if (!t_active) t_started = g_interrupts.load();
  t_active = true;
}

InterruptScope::~InterruptScope() {
  t_started = outer_;
  t_active = outer_active_;
}

}  // namespace kx::dotnet

extern "C" int kx_jscript_interrupted(void *) {
  using namespace kx::dotnet;
  return t_active && g_interrupts.load(std::memory_order_relaxed) != t_started;
}

extern "C" KX_EXPORT void KX_STDCALL OrvexInterrupt(void) { kx::dotnet::g_interrupts.fetch_add(1); }
