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

// Everything written to the host's message output so far.
const std::string &messages();
void clear_messages();
void write_message(const char *text);

}  // namespace kx::host
