// Registering a table of functions or methods at once, each failure named on standard error.
#pragma once

#include <angelscript.h>

#include <cstddef>

namespace kx::host {

struct ScriptFunction {
  const char *decl;
  AngelScript::asSFuncPtr fn;
};

// Global functions with the C calling convention; false when any does not register.
bool register_functions(AngelScript::asIScriptEngine *engine, const ScriptFunction *fns,
                        size_t count);
template <size_t N>
bool register_functions(AngelScript::asIScriptEngine *engine, const ScriptFunction (&fns)[N]) {
  return register_functions(engine, fns, N);
}

// Methods of type, as C functions taking the object last.
bool register_methods(AngelScript::asIScriptEngine *engine, const char *type,
                      const ScriptFunction *fns, size_t count);
template <size_t N>
bool register_methods(AngelScript::asIScriptEngine *engine, const char *type,
                      const ScriptFunction (&fns)[N]) {
  return register_methods(engine, type, fns, N);
}

}  // namespace kx::host
