#include "engine/script_engine.h"

#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scripthelper.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "abi/host_state.h"
#include "engine/direct_calls.h"
#include "engine/script_files.h"
#include "engine/script_math.h"
#include "engine/script_streams.h"
#include "engine/script_string.h"

using namespace AngelScript;

namespace kx::host {
namespace {

std::vector<std::string> g_args;

// pointer_t: a native pointer carried by value; a new one is null.
struct ScriptPointer {
  void *p;
};
static_assert(sizeof(ScriptPointer) == sizeof(void *));

// The script stack keeps value types 4-byte aligned, so the pointer is read and written
// bytewise.
void *load(const void *self) {
  void *p;
  std::memcpy(&p, self, sizeof p);
  return p;
}
void pointer_construct(void *mem) {
  void *null = nullptr;
  std::memcpy(mem, &null, sizeof null);
}
bool pointer_is_null(const void *self) { return load(self) == nullptr; }
bool pointer_equals(const void *self, const void *other) { return load(self) == load(other); }
asQWORD pointer_addr(const void *self) { return reinterpret_cast<uintptr_t>(load(self)); }

void message_callback(const asSMessageInfo *msg, void *) {
  const char *kind = msg->type == asMSGTYPE_ERROR     ? "error"
                     : msg->type == asMSGTYPE_WARNING ? "warning"
                                                      : "info";
  std::fprintf(stderr, "%s:%d:%d: %s: %s\n", msg->section, msg->row, msg->col, kind, msg->message);
}

int get_errno_script() { return last_errno(); }
void set_errno_script(int e) { set_last_errno(e); }

void script_assert(bool ok, const std::string &what) {
  if (ok) return;
  if (asIScriptContext *ctx = asGetActiveContext())
    ctx->SetException(("assertion failed: " + what).c_str());
}

CScriptArray *get_args() { return script_string_array(g_args); }

// Registration failures of the host's own functions are programming errors: report them.
bool ok(int r, const char *what) {
  if (r >= 0 || r == asALREADY_REGISTERED) return true;
  std::fprintf(stderr, "velloc: cannot register %s (%d)\n", what, r);
  return false;
}

bool register_pointer(asIScriptEngine *e) {
  bool good = ok(
      e->RegisterObjectType("pointer_t", sizeof(ScriptPointer),
                            asOBJ_VALUE | asOBJ_POD | asOBJ_APP_CLASS_C | asOBJ_APP_CLASS_ALLINTS),
      "pointer_t");
  good &= ok(e->RegisterObjectBehaviour("pointer_t", asBEHAVE_CONSTRUCT, "void f()",
                                        asFUNCTION(pointer_construct), asCALL_CDECL_OBJLAST),
             "pointer_t()");
  good &= ok(e->RegisterObjectMethod("pointer_t", "bool is_null() const",
                                     asFUNCTION(pointer_is_null), asCALL_CDECL_OBJFIRST),
             "pointer_t::is_null");
  good &= ok(e->RegisterObjectMethod("pointer_t", "bool opEquals(const pointer_t &in) const",
                                     asFUNCTION(pointer_equals), asCALL_CDECL_OBJFIRST),
             "pointer_t::opEquals");
  good &= ok(e->RegisterObjectMethod("pointer_t", "uint64 addr() const", asFUNCTION(pointer_addr),
                                     asCALL_CDECL_OBJFIRST),
             "pointer_t::addr");
  return good;
}

struct GlobalFn {
  const char *decl;
  asSFuncPtr fn;
};

}  // namespace

CScriptArray *script_string_array(const std::vector<std::string> &items) {
  asIScriptContext *ctx = asGetActiveContext();
  asITypeInfo *t = ctx->GetEngine()->GetTypeInfoByDecl("array<string>");
  CScriptArray *arr = CScriptArray::Create(t, static_cast<asUINT>(items.size()));
  for (asUINT i = 0; i < items.size(); ++i) *static_cast<std::string *>(arr->At(i)) = items[i];
  return arr;
}

void set_default_message_callback(asIScriptEngine *engine) {
  engine->SetMessageCallback(asFUNCTION(message_callback), nullptr, asCALL_CDECL);
}

asIScriptEngine *create_script_engine(const std::vector<std::string> &script_args) {
  g_args = script_args;
  asIScriptEngine *e = asCreateScriptEngine();
  if (!e) return nullptr;
  set_default_message_callback(e);
  e->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, false);
  // Runaway recursion raises "Stack overflow" instead of eating the memory; the engine's call
  // stack grows by copying, so far deeper limits would take seconds to reach.
  e->SetEngineProperty(asEP_MAX_CALL_STACK_SIZE, kMaxCallDepth);
  install_direct_calls(e);
  if (!register_script_string(e)) {
    e->ShutDownAndRelease();
    return nullptr;
  }
  RegisterScriptArray(e, true);
  add_array_direct_calls(e);
  RegisterStdStringUtils(e);
  RegisterScriptAny(e);
  RegisterScriptHandle(e);
  RegisterScriptDictionary(e);
  RegisterScriptMath(e);
  RegisterExceptionRoutines(e);
  bool good = register_script_math(e);

  good &= register_pointer(e);
  good &= ok(e->RegisterTypedef("time_t", "int64"), "time_t");
  good &= ok(e->RegisterTypedef("size_t", "uint64"), "size_t");

  const GlobalFn fns[] = {
      {"int get_errno()", asFUNCTION(get_errno_script)},
      {"void set_errno(int)", asFUNCTION(set_errno_script)},
      {"void assert(bool ok, const string &in what = \"\")", asFUNCTION(script_assert)},
      {"string[]@ get_args()", asFUNCTION(get_args)},
  };
  for (const auto &f : fns)
    good &= ok(e->RegisterGlobalFunction(f.decl, f.fn, asCALL_CDECL), f.decl);
  good &= register_script_streams(e);
  good &= register_script_process(e);
  good &= register_script_files(e);
  if (!good) {
    e->ShutDownAndRelease();
    return nullptr;
  }
  set_engine(e);
  return e;
}

}  // namespace kx::host
