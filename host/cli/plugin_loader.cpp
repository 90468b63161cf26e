#include "cli/plugin_loader.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <dlfcn.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/direct_calls.h"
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

// The maths entries take numbers and return a double. Called through the engine's native
// convention each costs a walk over its parameter types; through the generic one, a trampoline
// that knows the shape reads the arguments and calls the entry directly, about a quarter less per
// call. Every other entry takes strings, arrays or handles and stays native.
template <typename T>
T number_arg(asIScriptGeneric *g, asUINT i) {
  if constexpr (std::is_same_v<T, double>)
    return g->GetArgDouble(i);
  else
    return static_cast<T>(g->GetArgDWord(i));
}

template <typename... A, std::size_t... I>
double call_numbers(asIScriptGeneric *g, std::index_sequence<I...>) {
  auto f = reinterpret_cast<double(KX_STDCALL *)(A...)>(g->GetAuxiliary());
  return f(number_arg<A>(g, static_cast<asUINT>(I))...);
}

template <typename... A>
void number_trampoline(asIScriptGeneric *g) {
  g->SetReturnDouble(call_numbers<A...>(g, std::index_sequence_for<A...>{}));
}

// The same call straight from the script's stack (see engine/direct_calls.h).
template <typename... A>
constexpr int words_of_all() {
  return (0 + ... + stack_words_of<A>());
}
template <typename... A, std::size_t... I>
double call_numbers_direct(const void *fn, [[maybe_unused]] asDWORD *args,
                           std::index_sequence<I...>) {
  auto f = reinterpret_cast<double(KX_STDCALL *)(A...)>(const_cast<void *>(fn));
  // Where each argument starts: the words of those before it.
  [[maybe_unused]] constexpr std::array<int, sizeof...(A) + 1> at = [] {
    const int sizes[] = {stack_words_of<A>()..., 0};
    std::array<int, sizeof...(A) + 1> r{};
    for (std::size_t k = 1; k <= sizeof...(A); ++k) r[k] = r[k - 1] + sizes[k - 1];
    return r;
  }();
  return f(stack_argument<A>(args + at[I])...);
}
template <typename... A>
bool number_direct(const void *fn, void *, void *, asDWORD *args, asQWORD *value) {
  const double r = call_numbers_direct<A...>(fn, args, std::index_sequence_for<A...>{});
  std::memcpy(value, &r, sizeof r);
  return true;
}

struct NumberCall {
  asGENFUNC_t generic = nullptr;
  DirectCall direct = nullptr;
  int words = 0;
};

constexpr std::size_t kMaxNumberArgs = 3;

// The trampolines for parameter codes 'd' (double), 'i' (int), 'u' (uint); none for others.
template <typename... A>
NumberCall trampoline_for(std::string_view codes) {
  if (codes.empty()) return {number_trampoline<A...>, number_direct<A...>, words_of_all<A...>()};
  if constexpr (sizeof...(A) < kMaxNumberArgs) {
    switch (codes[0]) {
      case 'd':
        return trampoline_for<A..., double>(codes.substr(1));
      case 'i':
        return trampoline_for<A..., int32_t>(codes.substr(1));
      case 'u':
        return trampoline_for<A..., uint32_t>(codes.substr(1));
      default:
        break;
    }
  }
  return {};
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool is_name(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// "double NAME(double,int x,uint)": the trampolines for its shape; none for any other declaration
// (other types, defaults, references, more parameters).
NumberCall number_entry_trampoline(std::string_view decl) {
  constexpr std::string_view result = "double ";
  if (decl.substr(0, result.size()) != result) return {};
  const std::size_t open = decl.find('('), close = decl.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
      !trimmed(decl.substr(close + 1)).empty() ||
      !is_name(trimmed(decl.substr(result.size(), open - result.size()))))
    return {};
  std::string_view params = trimmed(decl.substr(open + 1, close - open - 1));
  std::string codes;
  while (!params.empty()) {
    const std::size_t comma = params.find(',');
    std::string_view p = trimmed(params.substr(0, comma));
    params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
    if (comma != std::string_view::npos && trimmed(params).empty()) return {};
    const std::size_t space = p.find(' ');
    const std::string_view type = p.substr(0, space);
    if (space != std::string_view::npos && !is_name(trimmed(p.substr(space + 1)))) return {};
    if (type == "double")
      codes += 'd';
    else if (type == "int")
      codes += 'i';
    else if (type == "uint")
      codes += 'u';
    else
      return {};
  }
  if (codes.size() > kMaxNumberArgs) return {};
  return trampoline_for<>(codes);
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
    NumberCall numbers;
    if (e->declaration && e->function && conv == asCALL_CDECL && e->convention == KX_CONV_STDCALL &&
        (numbers = number_entry_trampoline(e->declaration)).generic != nullptr) {
      r = engine->RegisterGlobalFunction(e->declaration, asFUNCTION(numbers.generic),
                                         asCALL_GENERIC, e->function);
      if (r >= 0) add_direct_call(engine, r, numbers.direct, numbers.words, e->function);
    } else if (e->declaration && e->function && conv != 0xFFFFFFFFu) {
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
