// Ending on SIGINT, SIGTERM or SIGHUP as a program normally does (killed by the signal), but with
// what the script printed written out first, also when standard output is a pipe or a file.
#pragma once

#include "kx_platform.h"

namespace kx::host {

// Call first thing in main, before any thread starts: the signals are taken by a thread of
// their own, so no script, window or runtime thread is interrupted in the middle of a write.
KX_EXPORT void end_on_signals();

// While a hook is set, SIGINT calls it on the signal thread first (an interactive session
// stops its running input); the process goes on when it returns true and ends as usual when it
// returns false. Null sets the usual ending back.
using InterruptHook = bool (*)();
KX_EXPORT void set_interrupt_hook(InterruptHook hook);

// Called on the signal thread just before the process ends by a signal (the terminal's modes
// are put back there).
using SignalHook = void (*)();
KX_EXPORT void set_ending_hook(SignalHook hook);

}  // namespace kx::host
