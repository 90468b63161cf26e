// The process for scripts: the environment, exit, and the clocks.
#include <angelscript.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "abi/host_state.h"
#include "engine/registration.h"
#include "engine/script_streams.h"

using namespace AngelScript;

namespace kx::host {
namespace {

std::string get_env(const std::string &name) {
  const char *v = std::getenv(name.c_str());
  return v != nullptr ? v : "";
}
bool has_env(const std::string &name) { return std::getenv(name.c_str()) != nullptr; }

// Ends the running script code; the runner and the session see the request and end as if main
// had returned the status (views and windows handled as after main).
void script_exit(int status) {
  request_exit(status);
  if (asIScriptContext *ctx = asGetActiveContext()) ctx->Abort();
}

double monotonic_seconds() {
  const auto t = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double>(t).count();
}
double unix_time() {
  const auto t = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(t).count();
}

}  // namespace

bool register_script_process(asIScriptEngine *e) {
  const ScriptFunction fns[] = {
      {"string getenv(const string &in name)", asFUNCTION(get_env)},
      {"bool has_env(const string &in name)", asFUNCTION(has_env)},
      {"void exit(int status)", asFUNCTION(script_exit)},
      {"double monotonic()", asFUNCTION(monotonic_seconds)},
      {"double unix_time()", asFUNCTION(unix_time)},
  };
  return register_functions(e, fns);
}

}  // namespace kx::host
