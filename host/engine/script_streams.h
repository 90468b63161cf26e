// Standard streams and the process for scripts: print and its kin for every primitive, standard
// input by lines or whole, the environment, exit, and the clocks.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// False (with the engine's message callback told why) when a registration fails.
bool register_script_streams(AngelScript::asIScriptEngine *engine);
bool register_script_process(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
