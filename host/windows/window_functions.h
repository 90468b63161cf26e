// Everything the host's windows offer scripts: the HTML window, the data views, the font picker.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// false, with the reason on standard error, when any of them does not register.
bool register_window_functions(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
