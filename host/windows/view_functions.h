// The data views offered to scripts as host functions: the type `view` and the element kinds.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers `view` and the enum `view_kind`. False when a registration fails.
bool register_view_functions(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
