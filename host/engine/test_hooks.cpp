#include "engine/test_hooks.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <cstdio>

#include "abi/host_heap.h"
#include "abi/host_state.h"
#include "engine/direct_calls.h"
#include "engine/script_engine.h"

using namespace AngelScript;

namespace kx::host {
namespace {

std::vector<std::string> g_plugin_decls;

std::string host_messages_script() { return messages(); }
void heap_fail_after_script(asINT64 n) { heap_fail_after(n); }
asINT64 heap_live_script() { return heap_live(); }
asUINT direct_entries_script() {
  asIScriptContext *ctx = asGetActiveContext();
  return ctx ? direct_entries(ctx->GetEngine()) : 0;
}

CScriptArray *plugin_declarations() { return script_string_array(g_plugin_decls); }

struct Hook {
  const char *decl;
  asSFuncPtr fn;
};

}  // namespace

void set_plugin_declarations(std::vector<std::string> decls) { g_plugin_decls = std::move(decls); }

bool register_test_hooks(asIScriptEngine *e) {
  const Hook hooks[] = {
      {"string host_messages()", asFUNCTION(host_messages_script)},
      {"void clear_host_messages()", asFUNCTION(clear_messages)},
      {"string[]@ host_plugin_declarations()", asFUNCTION(plugin_declarations)},
      {"void host_heap_fail_after(int64)", asFUNCTION(heap_fail_after_script)},
      {"int64 host_heap_live()", asFUNCTION(heap_live_script)},
      {"uint host_direct_entries()", asFUNCTION(direct_entries_script)},
  };
  bool good = true;
  for (const auto &h : hooks) {
    const int r = e->RegisterGlobalFunction(h.decl, h.fn, asCALL_CDECL);
    if (r < 0 && r != asALREADY_REGISTERED) {
      std::fprintf(stderr, "velloc: cannot register %s (%d)\n", h.decl, r);
      good = false;
    }
  }
  return good;
}

}  // namespace kx::host
