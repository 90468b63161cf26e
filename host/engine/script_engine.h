// The script engine with every type and function the host offers scripts.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
class CScriptArray;
}  // namespace AngelScript

namespace kx::host {

// The deepest nesting of script function calls; one more raises the exception "Stack overflow".
inline constexpr unsigned kMaxCallDepth = 10000;

// A new engine with the add-ons, pointer_t, time_t/size_t and the host's own functions
// registered (not the windows: see cli/host_engine.h). Errors of the engine go to standard error.
// Null when the engine cannot be set up.
AngelScript::asIScriptEngine *create_script_engine(const std::vector<std::string> &script_args);

// Errors of the engine to standard error again (after they were taken elsewhere for a while).
KX_EXPORT void set_default_message_callback(AngelScript::asIScriptEngine *engine);

// A new string[] of the script engine running on this thread, holding the items.
AngelScript::CScriptArray *script_string_array(const std::vector<std::string> &items);

}  // namespace kx::host
