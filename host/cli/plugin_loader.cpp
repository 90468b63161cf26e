#include "cli/plugin_loader.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "engine/script_engine.h"
#include "engine/test_hooks.h"
#include "kx_registration.h"
#include "windows/window_stop.h"

using namespace AngelScript;

namespace kx::host {
namespace {

asDWORD call_conv(uint32_t code) {
  switch (code) {
    case KX_CONV_CDECL:
    case KX_CONV_STDCALL:
      return asCALL_CDECL;  // the platform's one native convention
    case KX_CONV_GENERIC:
      return asCALL_GENERIC;
    default:
      return 0xFFFFFFFFu;
  }
}

}  // namespace

PluginLoader::~PluginLoader() { unload(); }

bool PluginLoader::load(const std::string &path, asIScriptEngine *engine) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char *why = dlerror();
    error_ = "cannot load plug-in " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  auto sys_func = reinterpret_cast<GetQelSysFunc_fn>(dlsym(handle_, "GetQelSysFunc"));
  if (!sys_func) {
    error_ = "plug-in " + path + " has no GetQelSysFunc";
    return false;
  }
  const kx_entry_t *entries = sys_func();
  if (!entries) {
    error_ = "plug-in " + path + " returned no registration table";
    return false;
  }
  std::vector<std::string> decls;
  for (const kx_entry_t *e = entries; e->declaration || e->function || e->convention; ++e) {
    const asDWORD conv = call_conv(e->convention);
    int r = asINVALID_ARG;
    if (e->declaration && e->function && conv != 0xFFFFFFFFu) {
      asSFuncPtr fn = conv == asCALL_GENERIC
                          ? asFUNCTION(reinterpret_cast<asGENFUNC_t>(e->function))
                          : asFUNCTION(reinterpret_cast<void (*)()>(e->function));
      r = engine->RegisterGlobalFunction(e->declaration, fn, conv);
    }
    if (r < 0) {
      error_ = "cannot register \"" + std::string(e->declaration ? e->declaration : "(null)") +
               "\" (entry " + std::to_string(e - entries) + ", convention " +
               std::to_string(e->convention) + ", error " + std::to_string(r) + ") from " + path;
      return false;
    }
    decls.emplace_back(e->declaration);
  }
  set_plugin_declarations(std::move(decls));

  auto prog_func = reinterpret_cast<GetQelProg_fn>(dlsym(handle_, "GetQelProg"));
  if (!prog_func) return true;  // a plug-in without a program is fine
  const kx_program_t *prog = prog_func();
  if (!prog || !prog->module_name || !prog->program) return true;
  const size_t len = strnlen(prog->program, KX_PROGRAM_SIZE);
  program_.assign(prog->program, len);
  CScriptBuilder builder;
  if (builder.StartNewModule(engine, prog->module_name) < 0 ||
      builder.AddSectionFromMemory(prog->module_name, prog->program, static_cast<unsigned>(len)) <
          0 ||
      builder.BuildModule() < 0) {
    error_ = "the embedded program " + std::string(prog->module_name) + " of " + path +
             " does not compile";
    return false;
  }
  program_module_ = prog->module_name;
  return true;
}

bool PluginLoader::preload(const std::string &path) {
  void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char *why = dlerror();
    error_ = "cannot load " + path + ": " + (why ? why : "unknown error");
    return false;
  }
  extra_.push_back(h);
  return true;
}

void PluginLoader::unload() {
  // Windows first, while every module they read is whole, and from here: the destructors that
  // dlclose runs hold the loader's lock and must not wait for the window library.
  if (handle_) {
    if (auto stop = reinterpret_cast<QelPluginStop_fn>(dlsym(handle_, "QelPluginStop"))) stop();
  }
  stop_host_windows();
  while (!extra_.empty()) {
    dlclose(extra_.back());
    extra_.pop_back();
  }
  if (handle_) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}

}  // namespace kx::host
