#include "engine/script_api.h"

#include <angelscript.h>

#include <string_view>

using namespace AngelScript;

namespace kx::host {
namespace {

// opAdd, opIndex, ...: "op" and a capital (open is a method).
bool is_operator(const asIScriptFunction *f) {
  const std::string_view n = f->GetName();
  return n.size() > 2 && n.starts_with("op") && n[2] >= 'A' && n[2] <= 'Z';
}

// The constructors, methods and properties of one class; module classes list them as their
// module's members.
void add_members(std::vector<ApiItem> &out, const asITypeInfo *t, const std::string &module) {
  const std::string name = t->GetName();
  const std::string from = module.empty() ? "" : "  // in \"" + module + "\"";
  out.push_back({ApiItem::Class, "", module, name,
                 module.empty()
                     ? "class " + name
                     : "external shared class " + name + ";  // from \"" + module + "\""});
  for (asUINT i = 0; i < t->GetFactoryCount(); ++i) {
    const std::string d = t->GetFactoryByIndex(i)->GetDeclaration(false, false, true);
    out.push_back({ApiItem::Constructor, name, module, d, d + from});
  }
  // A class with factories (a script class) also has constructors behind them: not listed twice.
  for (asUINT i = 0; t->GetFactoryCount() == 0 && i < t->GetBehaviourCount(); ++i) {
    asEBehaviours b;
    const asIScriptFunction *f = t->GetBehaviourByIndex(i, &b);
    if (b != asBEHAVE_CONSTRUCT && b != asBEHAVE_LIST_CONSTRUCT) continue;
    const std::string d = f->GetDeclaration(true, false, true);
    out.push_back({ApiItem::Constructor, name, module, d, d + from});
  }
  for (asUINT i = 0; i < t->GetMethodCount(); ++i) {
    const asIScriptFunction *f = t->GetMethodByIndex(i);
    const std::string d = f->GetDeclaration(true, false, true);
    out.push_back(
        {is_operator(f) ? ApiItem::Operator : ApiItem::Method, name, module, d, d + from});
  }
  for (asUINT i = 0; i < t->GetPropertyCount(); ++i) {
    const std::string d = t->GetPropertyDeclaration(i, false);
    bool is_private = false, is_protected = false;
    t->GetProperty(i, nullptr, nullptr, &is_private, &is_protected);
    if (is_private || is_protected) continue;
    out.push_back({ApiItem::Property, name, module, d, name + "::" + d + from});
  }
}

}  // namespace

std::vector<ApiItem> script_api(asIScriptEngine *e) {
  std::vector<ApiItem> out;
  for (asUINT i = 0; i < e->GetGlobalFunctionCount(); ++i) {
    const std::string d = e->GetGlobalFunctionByIndex(i)->GetDeclaration(true, true, true);
    out.push_back({ApiItem::Function, "", "", d, d});
  }
  for (asUINT i = 0; i < e->GetGlobalPropertyCount(); ++i) {
    const char *name = nullptr;
    int type = 0;
    bool is_const = false;
    e->GetGlobalPropertyByIndex(i, &name, nullptr, &type, &is_const);
    const std::string d =
        std::string(is_const ? "const " : "") + e->GetTypeDeclaration(type, true) + " " + name;
    out.push_back({ApiItem::Property, "", "", d, d});
  }
  // Module functions are reached through an import declaration naming their module.
  for (asUINT m = 0; m < e->GetModuleCount(); ++m) {
    asIScriptModule *mod = e->GetModuleByIndex(m);
    for (asUINT i = 0; i < mod->GetFunctionCount(); ++i) {
      const std::string d = mod->GetFunctionByIndex(i)->GetDeclaration(true, false, true);
      out.push_back({ApiItem::Function, "", mod->GetName(), d,
                     "import " + d + " from \"" + mod->GetName() + "\";"});
    }
  }
  for (asUINT i = 0; i < e->GetObjectTypeCount(); ++i)
    add_members(out, e->GetObjectTypeByIndex(i), "");
  for (asUINT i = 0; i < e->GetEnumCount(); ++i) {
    const asITypeInfo *t = e->GetEnumByIndex(i);
    out.push_back({ApiItem::Enum, "", "", t->GetName(), std::string("enum ") + t->GetName()});
    for (asUINT v = 0; v < t->GetEnumValueCount(); ++v) {
      int value = 0;
      const std::string n = t->GetEnumValueByIndex(v, &value);
      const std::string d = std::string(t->GetName()) + " " + n + " = " + std::to_string(value);
      out.push_back({ApiItem::EnumValue, t->GetName(), "", d, d});
    }
  }
  for (asUINT i = 0; i < e->GetFuncdefCount(); ++i) {
    const asITypeInfo *t = e->GetFuncdefByIndex(i);
    if (t->GetParentType()) continue;  // a class's own funcdefs are listed with it
    const std::string d = t->GetFuncdefSignature()->GetDeclaration(true, false, true);
    out.push_back({ApiItem::Funcdef, "", "", d, "funcdef " + d});
  }
  for (asUINT i = 0; i < e->GetTypedefCount(); ++i) {
    const asITypeInfo *t = e->GetTypedefByIndex(i);
    const std::string d =
        std::string(e->GetTypeDeclaration(t->GetTypedefTypeId())) + " " + t->GetName();
    out.push_back({ApiItem::Typedef, "", "", d, "typedef " + d});
  }
  for (asUINT m = 0; m < e->GetModuleCount(); ++m) {
    asIScriptModule *mod = e->GetModuleByIndex(m);
    for (asUINT i = 0; i < mod->GetObjectTypeCount(); ++i)
      add_members(out, mod->GetObjectTypeByIndex(i), mod->GetName());
  }
  return out;
}

}  // namespace kx::host
