#include "engine/registration.h"

#include <cstdio>

using namespace AngelScript;

namespace kx::host {
namespace {

bool check(int r, const char *type, const char *decl) {
  if (r >= 0) return true;
  std::fprintf(stderr, "velloc: cannot register %s%s%s (%d)\n", type, *type ? "::" : "", decl, r);
  return false;
}

}  // namespace

bool register_functions(asIScriptEngine *engine, const ScriptFunction *fns, size_t count) {
  bool good = true;
  for (size_t i = 0; i < count; ++i)
    good &= check(engine->RegisterGlobalFunction(fns[i].decl, fns[i].fn, asCALL_CDECL), "",
                  fns[i].decl);
  return good;
}

bool register_methods(asIScriptEngine *engine, const char *type, const ScriptFunction *fns,
                      size_t count) {
  bool good = true;
  for (size_t i = 0; i < count; ++i)
    good &= check(engine->RegisterObjectMethod(type, fns[i].decl, fns[i].fn, asCALL_CDECL_OBJLAST),
                  type, fns[i].decl);
  return good;
}

}  // namespace kx::host
