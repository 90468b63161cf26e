#include "lsp/predefined_file.h"

#include <angelscript.h>

#include <cstdio>
#include <map>

#include "cli/host_setup.h"
#include "cli/runner.h"
#include "engine/script_api.h"
#include "lsp/reference_docs.h"

using namespace AngelScript;

namespace kx::host {
namespace {

bool ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Where the name of a function's declaration starts ("T[]@ array(int&in)" -> at "array").
size_t name_start(const std::string &d) {
  size_t end = d.find('(');
  if (end == std::string::npos) return 0;
  while (end > 0 && d[end - 1] == ' ') --end;
  size_t start = end;
  while (start > 0 && ident_char(d[start - 1])) --start;
  return start;
}

// A member as it stands inside its class's braces: no "Class::", a constructor without its
// return type, a template's factory without the hidden type parameter.
std::string member_text(const ApiItem &item, bool template_factory) {
  std::string d = item.declaration;
  const size_t start = name_start(d);
  if (item.kind == ApiItem::Constructor) {
    d = d.substr(start);
    if (template_factory) {
      const size_t open = d.find('(');
      const size_t comma = d.find(',', open);
      const size_t close = d.find(')', open);
      d.erase(open + 1, comma < close ? comma + 2 - open - 1 : close - open - 1);
    }
    return d;
  }
  const std::string qualifier = item.owner + "::";
  if (start >= qualifier.size() &&
      d.compare(start - qualifier.size(), qualifier.size(), qualifier) == 0)
    d.erase(start - qualifier.size(), qualifier.size());
  return d;
}

void comment(std::string &out, const std::string &indent, const std::string &summary) {
  if (!summary.empty()) out += indent + "// " + summary + "\n";
}

// "class array<T>" for a template, "class string" otherwise.
std::string class_head(asIScriptEngine *e, const ApiItem &item) {
  std::string head = "class " + item.declaration;
  const asITypeInfo *t =
      item.module.empty()
          ? e->GetTypeInfoByName(item.declaration.c_str())
          : e->GetModule(item.module.c_str())->GetTypeInfoByName(item.declaration.c_str());
  if (t && (t->GetFlags() & asOBJ_TEMPLATE)) {
    head += "<";
    for (asUINT i = 0; i < t->GetSubTypeCount(); ++i)
      head += std::string(i ? ", " : "") + t->GetSubType(i)->GetName();
    head += ">";
  }
  return head;
}

void write_class(std::string &out, asIScriptEngine *e, const ReferenceDocs &docs,
                 const std::vector<ApiItem> &api, const ApiItem &cls) {
  comment(out, "", docs.summary(cls));
  out += class_head(e, cls) + " {\n";
  const asITypeInfo *t =
      cls.module.empty() ? e->GetTypeInfoByName(cls.declaration.c_str()) : nullptr;
  const bool template_factory =
      t && (t->GetFlags() & asOBJ_TEMPLATE) && (t->GetFlags() & asOBJ_REF);
  for (asUINT i = 0; t && i < t->GetChildFuncdefCount(); ++i)
    out += "  funcdef " +
           std::string(
               t->GetChildFuncdef(i)->GetFuncdefSignature()->GetDeclaration(false, false, true)) +
           ";\n";
  std::string last;  // the operators share one text: written once, above the first of them
  for (const ApiItem &m : api) {
    if (m.owner != cls.declaration || m.module != cls.module) continue;
    if (m.kind != ApiItem::Constructor && m.kind != ApiItem::Method &&
        m.kind != ApiItem::Operator && m.kind != ApiItem::Property)
      continue;
    const std::string summary = docs.summary(m);
    if (summary != last) comment(out, "  ", summary);
    last = summary;
    out += "  " + member_text(m, template_factory) + ";\n";
  }
  out += "}\n\n";
}

}  // namespace

std::string predefined_text(asIScriptEngine *e, const ReferenceDocs &docs) {
  const std::vector<ApiItem> api = script_api(e);
  std::string out =
      "// Everything a velloc script can call, in AngelScript declarations (velloc --predefined).\n"
      "// The script library's functions and classes at the end live in a module of their own:\n"
      "// a script imports them, e.g. import DECLARATION from \".Kestrix\";\n\n";
  for (const ApiItem &item : api) {
    if (item.kind != ApiItem::Enum) continue;
    comment(out, "", docs.summary(item));
    out += "enum " + item.declaration + " {\n";
    for (const ApiItem &v : api) {
      if (v.kind != ApiItem::EnumValue || v.owner != item.declaration) continue;
      out += "  " + v.declaration.substr(v.owner.size() + 1) + ",\n";
    }
    out += "}\n\n";
  }
  for (const ApiItem &item : api) {
    if (item.kind != ApiItem::Typedef && item.kind != ApiItem::Funcdef) continue;
    comment(out, "", docs.summary(item));
    out += (item.kind == ApiItem::Typedef ? "typedef " : "funcdef ") + item.declaration + ";\n";
  }
  out += "\n";
  for (const ApiItem &item : api)
    if (item.kind == ApiItem::Class && item.module.empty()) write_class(out, e, docs, api, item);
  for (const ApiItem &item : api) {
    if (item.kind != ApiItem::Function || !item.module.empty()) continue;
    comment(out, "", docs.summary(item));
    out += item.declaration + ";\n";
  }
  for (asUINT i = 0; i < e->GetGlobalPropertyCount(); ++i) {
    const char *name = nullptr;
    int type = 0;
    bool is_const = false;
    e->GetGlobalPropertyByIndex(i, &name, nullptr, &type, &is_const);
    out += std::string(is_const ? "const " : "") + e->GetTypeDeclaration(type, true) + " " + name +
           ";\n";
  }
  std::string module;
  for (const ApiItem &item : api) {
    if (item.module.empty()) continue;
    if (item.module != module) {
      module = item.module;
      out += "\n// Module \"" + module + "\"\n\n";
    }
    if (item.kind == ApiItem::Class) {
      write_class(out, e, docs, api, item);
    } else if (item.kind == ApiItem::Function) {
      comment(out, "", docs.summary(item));
      out += item.declaration + ";\n";
    }
  }
  return out;
}

int write_predefined(const RunOptions &options) {
  PluginLoader loader;
  asIScriptEngine *engine = start_host(options, loader);
  if (!engine) return 1;
  const std::string text = predefined_text(engine, ReferenceDocs(loader));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
  stop_host(engine, loader);
  return 0;
}

}  // namespace kx::host
