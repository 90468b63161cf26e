// Stopping the JScript code that runs when the host asks (OrvexInterrupt): the engine's
// execution-timeout check asks here whether an interrupt came since the running call began.
#pragma once

namespace kx::dotnet {

// Marks the span of one call into the engine on this thread; an interrupt during it stops the
// code, one before it does not.
class InterruptScope {
 public:
  InterruptScope();
  ~InterruptScope();
  InterruptScope(const InterruptScope &) = delete;
  InterruptScope &operator=(const InterruptScope &) = delete;

 private:
  unsigned outer_;
  bool outer_active_;
};

}  // namespace kx::dotnet

// The engine's check (DUK_USE_EXEC_TIMEOUT_CHECK): non-zero once the running call is to stop.
extern "C" int kx_jscript_interrupted(void *heap_udata);
