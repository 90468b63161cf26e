#include "cli/host_engine.h"

#include <angelscript.h>

#include "abi/host_state.h"
#include "engine/script_engine.h"
#include "windows/window_functions.h"

namespace kx::host {

AngelScript::asIScriptEngine *create_engine(const std::vector<std::string> &script_args) {
  AngelScript::asIScriptEngine *engine = create_script_engine(script_args);
  if (engine == nullptr || register_window_functions(engine)) return engine;
  set_engine(nullptr);
  engine->ShutDownAndRelease();
  return nullptr;
}

}  // namespace kx::host
