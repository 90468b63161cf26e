// velloc --dap: the Debug Adapter Protocol on standard input and output. One session debugs one
// script: launch with its path and arguments, breakpoints, stepping, the stack and its
// variables, evaluation in a frame, the script's output as output events.
#pragma once

#include "kx_platform.h"

namespace kx::host {

struct RunOptions;

// Serves until the editor disconnects or closes the input; 0, or 1 when the input broke off in
// the middle of a message.
KX_EXPORT int run_dap(const RunOptions &options);

}  // namespace kx::host
