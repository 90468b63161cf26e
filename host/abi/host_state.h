// State of the running host that its exports and tables share.
#pragma once

#include <string>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// The engine that scripts run in; tables 1 and 3 use it.
KX_EXPORT void set_engine(AngelScript::asIScriptEngine *engine);
AngelScript::asIScriptEngine *engine();

// The errno value most recently handed over by a plug-in.
int last_errno();
void set_last_errno(int err);

// exit(status) from a script: the script ends as if main had returned the status. Whoever runs
// script code (the runner, the session, a window's handler) checks it after the run.
void request_exit(int status);
bool exit_requested();
int exit_status();
void clear_exit_request();

// Ctrl-C at the prompt: the user asked the running input to stop, so that a wait in the host's
// own code (for a view, say) ends early, also one that begins after the request. Cleared when
// the next input starts.
void request_interrupt();
void clear_interrupt_request();
bool interrupt_requested();

// Everything written to the host's message output so far.
const std::string &messages();
void clear_messages();
void write_message(const char *text);

}  // namespace kx::host
