// The engine a script runs in: the script engine with the host's windows on top.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// A new engine with the add-ons, pointer_t, time_t/size_t, the host functions and the windows'
// functions registered. Errors of the engine go to standard error. Null when the engine cannot
// be set up.
KX_EXPORT AngelScript::asIScriptEngine *create_engine(const std::vector<std::string> &script_args);

}  // namespace kx::host
