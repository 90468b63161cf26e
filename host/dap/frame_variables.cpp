#include "dap/frame_variables.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptdictionary.h>

#include <set>

#include "engine/script_engine.h"
#include "repl/repl_value_text.h"

using namespace AngelScript;

namespace kx::dap {
namespace {

// Where the expression's value goes: its text, taken on the script's thread.
thread_local std::string g_shown;

void show(asIScriptGeneric *gen) {
  g_shown = kx::host::value_text(gen->GetEngine(), gen->GetArgAddress(0), gen->GetArgTypeId(0));
}

// The object a variable holds: the handle followed, null for a null handle.
void *object_at(void *address, int type_id) {
  if (!address) return nullptr;
  return (type_id & asTYPEID_OBJHANDLE) ? *static_cast<void **>(address) : address;
}

constexpr unsigned kMaxChildren = 1000;

}  // namespace

bool FrameVariables::prepare(asIScriptEngine *engine) {
  return engine->RegisterGlobalFunction("void __dap_show(?&in)", asFUNCTION(show),
                                        asCALL_GENERIC) >= 0 ||
         engine->GetGlobalFunctionByDecl("void __dap_show(?&in)") != nullptr;
}

nlohmann::json FrameVariables::stack_trace(asIScriptContext *ctx) const {
  nlohmann::json frames = nlohmann::json::array();
  for (asUINT level = 0; level < ctx->GetCallstackSize(); ++level) {
    const asIScriptFunction *fn = ctx->GetFunction(level);
    if (!fn) continue;
    const char *section = nullptr;
    int column = 0;
    const int line = ctx->GetLineNumber(level, &column, &section);
    nlohmann::json frame = {{"id", level + 1},
                            {"name", fn->GetDeclaration(true, false, true)},
                            {"line", line},
                            {"column", column}};
    if (section) {
      const std::string path = section;
      frame["source"] = {{"name", path.substr(path.rfind('/') + 1)}, {"path", path}};
    }
    frames.push_back(std::move(frame));
  }
  return {{"stackFrames", frames}, {"totalFrames", frames.size()}};
}

int FrameVariables::remember(Ref r) {
  refs_.push_back(r);
  return static_cast<int>(refs_.size());
}

nlohmann::json FrameVariables::scopes(asIScriptContext *ctx, int frame) {
  if (frame < 1 || static_cast<asUINT>(frame) > ctx->GetCallstackSize()) return nullptr;
  const unsigned level = static_cast<unsigned>(frame - 1);
  nlohmann::json list = nlohmann::json::array();
  list.push_back({{"name", "Locals"},
                  {"presentationHint", "locals"},
                  {"variablesReference", remember({Ref::Locals, level, nullptr, 0})},
                  {"expensive", false}});
  list.push_back({{"name", "Globals"},
                  {"variablesReference", remember({Ref::Globals, level, nullptr, 0})},
                  {"expensive", false}});
  return {{"scopes", list}};
}

std::vector<FrameVariables::Named> FrameVariables::in_scope(asIScriptContext *ctx, unsigned level,
                                                            bool members) const {
  std::vector<Named> out;
  std::set<std::string> seen;
  // Later declarations shadow earlier ones: walk backwards.
  for (int i = ctx->GetVarCount(level) - 1; i >= 0; --i) {
    const char *name = ctx->GetVarName(i, level);
    if (!name || !*name || !ctx->IsVarInScope(i, level)) continue;
    void *address = ctx->GetAddressOfVar(i, level);
    if (!address || !seen.insert(name).second) continue;
    out.push_back({name, address, ctx->GetVarTypeId(i, level)});
  }
  auto *self = members ? static_cast<asIScriptObject *>(ctx->GetThisPointer(level)) : nullptr;
  if (self) {
    for (asUINT p = 0; p < self->GetPropertyCount(); ++p) {
      const char *name = self->GetPropertyName(p);
      if (name && seen.insert(name).second)
        out.push_back({name, self->GetAddressOfProperty(p), self->GetPropertyTypeId(p)});
    }
  }
  return out;
}

nlohmann::json FrameVariables::variable(const std::string &name, void *address, int type_id) {
  nlohmann::json v = {{"name", name},
                      {"value", kx::host::value_text(engine_, address, type_id)},
                      {"type", engine_->GetTypeDeclaration(type_id, true)},
                      {"variablesReference", 0}};
  const asITypeInfo *type = engine_->GetTypeInfoById(type_id);
  if (type && object_at(address, type_id)) {
    const std::string n = type->GetName();
    if ((type_id & asTYPEID_SCRIPTOBJECT) || n == "array" || n == "dictionary")
      v["variablesReference"] = remember({Ref::Value, 0, address, type_id});
  }
  return v;
}

nlohmann::json FrameVariables::variables(asIScriptContext *ctx, int reference) {
  if (reference < 1 || static_cast<size_t>(reference) > refs_.size()) return nullptr;
  const Ref r = refs_[reference - 1];
  nlohmann::json list = nlohmann::json::array();
  if (r.kind == Ref::Locals) {
    if (auto *self = ctx->GetThisPointer(r.level)) {
      const int type = ctx->GetThisTypeId(r.level);
      list.push_back(variable("this", self, type & ~asTYPEID_OBJHANDLE));
    }
    const auto names = in_scope(ctx, r.level, false);
    for (auto it = names.rbegin(); it != names.rend(); ++it)
      list.push_back(variable(it->name, it->address, it->type_id));
  } else if (r.kind == Ref::Globals) {
    for (asUINT i = 0; module_ && i < module_->GetGlobalVarCount() && i < kMaxChildren; ++i) {
      const char *name = nullptr;
      int type_id = 0;
      module_->GetGlobalVar(i, &name, nullptr, &type_id);
      list.push_back(variable(name ? name : "?", module_->GetAddressOfGlobalVar(i), type_id));
    }
  } else {
    void *object = object_at(r.address, r.type_id);
    const asITypeInfo *type = engine_->GetTypeInfoById(r.type_id);
    const std::string n = type ? type->GetName() : "";
    if (!object) {
    } else if (r.type_id & asTYPEID_SCRIPTOBJECT) {
      auto *o = static_cast<asIScriptObject *>(object);
      for (asUINT p = 0; p < o->GetPropertyCount(); ++p)
        list.push_back(
            variable(o->GetPropertyName(p), o->GetAddressOfProperty(p), o->GetPropertyTypeId(p)));
    } else if (n == "array") {
      auto *a = static_cast<CScriptArray *>(object);
      for (asUINT i = 0; i < a->GetSize() && i < kMaxChildren; ++i)
        list.push_back(variable("[" + std::to_string(i) + "]", a->At(i), a->GetElementTypeId()));
    } else if (n == "dictionary") {
      auto *d = static_cast<CScriptDictionary *>(object);
      unsigned count = 0;
      for (auto it = d->begin(); it != d->end() && count < kMaxChildren; ++it, ++count)
        list.push_back(variable(kx::host::quoted(it.GetKey()),
                                const_cast<void *>(it.GetAddressOfValue()), it.GetTypeId()));
    }
  }
  return {{"variables", list}};
}

bool FrameVariables::evaluate(asIScriptContext *ctx, int frame, const std::string &expression,
                              std::string &text) {
  if (frame < 1 || static_cast<asUINT>(frame) > ctx->GetCallstackSize()) frame = 1;
  const unsigned level = static_cast<unsigned>(frame - 1);
  if (!module_) {
    text = "no script is running";
    return false;
  }
  // The frame's names become parameters by reference of a function compiled in the script's
  // module (which sees its globals): the expression reads the very variables.
  const std::vector<Named> names = in_scope(ctx, level, true);
  std::string params;
  for (const Named &n : names) {
    if (!params.empty()) params += ", ";
    params += std::string(engine_->GetTypeDeclaration(n.type_id, true)) + " &in " + n.name;
  }
  std::string messages;
  struct Quiet {
    static void take(const asSMessageInfo *m, void *out) {
      if (m->type == asMSGTYPE_ERROR) *static_cast<std::string *>(out) += m->message;
    }
  };
  engine_->SetMessageCallback(asFUNCTION(Quiet::take), &messages, asCALL_CDECL);
  asIScriptFunction *fn = nullptr;
  for (const char *open : {"@(", "("}) {
    messages.clear();
    const std::string code =
        "void __dap_eval(" + params + ") {\n__dap_show(" + open + expression + "\n));\n}\n";
    if (module_->CompileFunction("evaluate", code.c_str(), -1, 0, &fn) >= 0 && fn) break;
    fn = nullptr;
  }
  kx::host::set_default_message_callback(engine_);
  if (!fn) {
    text = messages.empty() ? "cannot evaluate" : messages;
    return false;
  }
  // A context of its own: the stopped one may be raising an exception, which no nested call
  // could run in.
  bool ok = false;
  text = "cannot evaluate here";
  if (asIScriptContext *eval = engine_->CreateContext()) {
    if (eval->Prepare(fn) >= 0) {
      for (asUINT i = 0; i < names.size(); ++i) eval->SetArgAddress(i, names[i].address);
      g_shown.clear();
      const int r = eval->Execute();
      ok = r == asEXECUTION_FINISHED;
      text = ok                           ? g_shown
             : r == asEXECUTION_EXCEPTION ? std::string(eval->GetExceptionString())
                                          : "the evaluation stopped";
    }
    eval->Release();
  }
  fn->Release();
  return ok;
}

}  // namespace kx::dap
