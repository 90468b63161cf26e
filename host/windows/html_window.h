// The HTML application window for scripts: html_run and the commands a handler queues.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers the html_ functions; false when one cannot be registered.
bool register_html_window(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
