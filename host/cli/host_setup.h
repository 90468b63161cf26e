// Setting the host up for scripts and taking it down again: shared by the script runner and the
// interactive session.
#pragma once

#include "cli/plugin_loader.h"
#include "cli/runner.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// The engine with the host's functions, the plug-in loaded and the preloads opened; null, with
// the reason on standard error, when any of it fails.
AngelScript::asIScriptEngine *start_host(const RunOptions &options, PluginLoader &loader);

// Releases the engine, then stops the windows and unloads the plug-in.
void stop_host(AngelScript::asIScriptEngine *engine, PluginLoader &loader);

}  // namespace kx::host
