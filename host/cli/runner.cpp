#include "cli/runner.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scripthelper.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "abi/host_state.h"
#include "cli/host_engine.h"
#include "cli/host_setup.h"
#include "cli/plugin_loader.h"
#include "cli/script_links.h"
#include "engine/script_api.h"
#include "engine/script_engine.h"
#include "engine/test_hooks.h"
#include "windows/view_sessions.h"

using namespace AngelScript;

namespace kx::host {
namespace {

int fail(const std::string &message) {
  std::fprintf(stderr, "velloc: %s\n", message.c_str());
  return 1;
}

void report_exception(asIScriptContext *ctx) {
  const char *section = nullptr;
  int col = 0;
  const int line = ctx->GetExceptionLineNumber(&col, &section);
  const asIScriptFunction *fn = ctx->GetExceptionFunction();
  std::fprintf(stderr, "%s:%d:%d: exception in %s: %s\n", section ? section : "?", line, col,
               fn ? fn->GetDeclaration() : "?", ctx->GetExceptionString());
}

// Runs main() of module "main"; the script's status or 1.
int run_main(asIScriptEngine *engine, const std::string &script) {
  asIScriptModule *mod = engine->GetModule("main", asGM_ONLY_IF_EXISTS);
  asIScriptFunction *fn = mod->GetFunctionByDecl("int main()");
  bool returns_int = fn != nullptr;
  if (!fn) fn = mod->GetFunctionByDecl("void main()");
  if (!fn) return fail(script + ": no 'int main()' or 'void main()'");
  asIScriptContext *ctx = engine->CreateContext();
  if (!ctx) return fail("cannot create a script context");
  int status = 1;
  if (ctx->Prepare(fn) >= 0) {
    const int r = ctx->Execute();
    if (r == asEXECUTION_FINISHED) {
      status = returns_int ? static_cast<int>(ctx->GetReturnDWord()) : 0;
    } else if (r == asEXECUTION_ABORTED && exit_requested()) {
      status = exit_status();
    } else if (r == asEXECUTION_EXCEPTION) {
      report_exception(ctx);
    } else {
      std::fprintf(stderr, "velloc: %s: the script stopped (%d)\n", script.c_str(), r);
    }
  }
  ctx->Release();
  return status;
}

std::string plugin_path(const RunOptions &options) {
  return options.plugin.empty() ? host_library_folder() + "/KESTRIX32.so" : options.plugin;
}

// The engine with the host's functions, and the test hooks when asked for.
asIScriptEngine *engine_for(const RunOptions &options) {
  asIScriptEngine *engine = create_engine(options.args);
  if (engine && options.test_hooks && !register_test_hooks(engine)) {
    set_engine(nullptr);
    engine->ShutDownAndRelease();
    return nullptr;
  }
  return engine;
}

// The files a build read: the script and what it included.
std::vector<std::string> sections_of(const CScriptBuilder &builder) {
  std::vector<std::string> files;
  for (unsigned i = 0; i < builder.GetSectionCount(); ++i)
    files.push_back(builder.GetSectionName(i));
  return files;
}

}  // namespace

std::string version_text() {
  return std::string("velloc ") + KX_VERSION + " (AngelScript " + asGetLibraryVersion() + ")";
}

int list_functions(const RunOptions &options) {
  asIScriptEngine *engine = engine_for(options);
  if (!engine) return fail("cannot set up the script engine");
  PluginLoader loader;
  int status = 0;
  if (!options.no_plugin && !loader.load(plugin_path(options), engine)) {
    status = fail(loader.error());
  } else {
    for (const ApiItem &item : script_api(engine)) std::printf("%s\n", item.line.c_str());
  }
  std::fflush(stdout);
  set_engine(nullptr);
  engine->ShutDownAndRelease();
  loader.unload();
  return status;
}

asIScriptEngine *start_host(const RunOptions &options, PluginLoader &loader) {
  asIScriptEngine *engine = engine_for(options);
  if (!engine) {
    fail("cannot set up the script engine");
    return nullptr;
  }
  bool ready = options.no_plugin || loader.load(plugin_path(options), engine);
  for (size_t i = 0; ready && i < options.preload.size(); ++i)
    ready = loader.preload(options.preload[i]);
  if (!ready) {
    fail(loader.error());
    stop_host(engine, loader);
    return nullptr;
  }
  return engine;
}

void stop_host(asIScriptEngine *engine, PluginLoader &loader) {
  set_engine(nullptr);
  engine->ShutDownAndRelease();
  loader.unload();
}

int run_script(const RunOptions &options) {
  struct stat st {};
  if (stat(options.script.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return fail("cannot read script " + options.script);

  PluginLoader loader;
  asIScriptEngine *engine = start_host(options, loader);
  if (!engine) return 1;
  int status = 1;
  CScriptBuilder builder;
  resolve_includes(builder);
  if (builder.StartNewModule(engine, "main") < 0 ||
      builder.AddSectionFromFile(options.script.c_str()) < 0 || builder.BuildModule() < 0) {
    fail(options.script + " does not compile");
  } else if (!bind_imports(engine->GetModule("main"), sections_of(builder))) {
    fail(options.script + ": an imported function does not resolve");
  } else {
    status = run_main(engine, options.script);
    finish_views(options.wait_views);
  }
  stop_host(engine, loader);
  return status;
}

}  // namespace kx::host
