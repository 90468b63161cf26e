// Functions only the test suite gives scripts (velloc --test-hooks): heap fault injection,
// the host's captured messages and the declarations the plug-in registered.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers host_heap_fail_after, host_heap_live, host_messages, clear_host_messages and
// host_plugin_declarations; false when one cannot be registered.
KX_EXPORT bool register_test_hooks(AngelScript::asIScriptEngine *engine);

// Declarations registered from the plug-in, in order; host_plugin_declarations reads them back.
KX_EXPORT void set_plugin_declarations(std::vector<std::string> decls);

}  // namespace kx::host
