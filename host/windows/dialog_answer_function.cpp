// The window library does the answering: every dialog, the plug-in's (get_color, select_file,
// ...) and the host's (pick_font), opens through it, so one call arms them all.
#include "windows/dialog_answer_function.h"

#include <angelscript.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "orvex_api.h"
#include "windows/window_library.h"

using namespace AngelScript;

namespace kx::host {
namespace {

// The library's arming entry, or null when it is not there. The library stays loaded: an
// unload would forget the arming.
OrvexHostAutoAnswer_fn arming_entry() {
  static OrvexHostAutoAnswer_fn entry = nullptr;
  static std::once_flag once;
  std::call_once(once, [] {
    if (void *lib = open_window_library())
      entry = reinterpret_cast<OrvexHostAutoAnswer_fn>(dlsym(lib, "OrvexHostAutoAnswer"));
  });
  return entry;
}

void auto_answer_dialogs(uint32_t delay_ms, int32_t count) {
  if (OrvexHostAutoAnswer_fn arm = arming_entry()) return arm(delay_ms, count);
  const std::string why = "auto_answer_dialogs: the window library " + window_library_path() +
                          " cannot be loaded or answers no dialogs";
  if (asIScriptContext *ctx = asGetActiveContext()) ctx->SetException(why.c_str());
}

}  // namespace

bool register_dialog_answers(asIScriptEngine *engine) {
  return engine->RegisterGlobalFunction("void auto_answer_dialogs(uint delay_ms, int count = -1)",
                                        asFUNCTION(auto_answer_dialogs), asCALL_CDECL) >= 0;
}

}  // namespace kx::host
