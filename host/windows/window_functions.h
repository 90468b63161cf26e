// Everything the window library offers scripts through the host: the HTML window, the data
// views, the font picker, whole files in zip archives.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// false, with the reason on standard error, when any of them does not register.
bool register_window_functions(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
