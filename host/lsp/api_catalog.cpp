#include "lsp/api_catalog.h"

#include "cli/plugin_loader.h"
#include "engine/script_api.h"
#include "lsp/reference_docs.h"
#include "repl/repl_completion.h"

namespace kx::lsp {
namespace {

bool ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name of a member's declaration: the word before '(' or the last word.
std::string member_name(const std::string &d) {
  size_t end = d.find('(');
  if (end == std::string::npos) end = d.size();
  while (end > 0 && !ident_char(d[end - 1])) --end;
  size_t start = end;
  while (start > 0 && ident_char(d[start - 1])) --start;
  return d.substr(start, end - start);
}

std::string last_word(const std::string &d) {
  size_t b = d.size();
  while (b > 0 && ident_char(d[b - 1])) --b;
  return d.substr(b);
}

}  // namespace

std::string base_type(const std::string &type) {
  std::string t = type;
  if (const size_t lt = t.find('<'); lt != std::string::npos) t = t.substr(0, lt);
  if (t.find('[') != std::string::npos) return "array";
  // The last word that is no keyword of a parameter.
  std::string best;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && !ident_char(t[i])) ++i;
    const size_t b = i;
    while (i < t.size() && ident_char(t[i])) ++i;
    const std::string w = t.substr(b, i - b);
    if (!w.empty() && w != "const" && w != "in" && w != "out" && w != "inout") best = w;
  }
  return best;
}

ApiCatalog::ApiCatalog(AngelScript::asIScriptEngine *engine, const kx::host::PluginLoader &loader) {
  const kx::host::ReferenceDocs docs(loader);
  for (const kx::host::ApiItem &item : kx::host::script_api(engine)) {
    using K = kx::host::ApiItem;
    const std::string summary = docs.summary(item);
    switch (item.kind) {
      case K::Function: {
        const std::string name = kx::host::function_name(item.declaration);
        globals_[name].push_back({ApiEntry::Function, name, item.line, summary});
        break;
      }
      case K::Class:
        globals_[item.declaration].push_back(
            {ApiEntry::Class, item.declaration, item.line, summary});
        break;
      case K::Enum:
        globals_[item.declaration].push_back(
            {ApiEntry::Enum, item.declaration, "enum " + item.declaration, summary});
        break;
      case K::EnumValue: {
        const std::string name = item.declaration.substr(
            item.owner.size() + 1,
            item.declaration.find(' ', item.owner.size() + 1) - item.owner.size() - 1);
        globals_[name].push_back({ApiEntry::EnumValue, name, item.declaration, summary});
        break;
      }
      case K::Funcdef: {
        const std::string name = kx::host::function_name(item.declaration);
        globals_[name].push_back({ApiEntry::Funcdef, name, item.line, summary});
        break;
      }
      case K::Typedef: {
        const std::string name = last_word(item.declaration);
        globals_[name].push_back({ApiEntry::Typedef, name, item.line, summary});
        break;
      }
      case K::Method:
      case K::Property: {
        const std::string name = member_name(item.declaration);
        members_[item.owner].push_back(
            {item.kind == K::Method ? ApiEntry::Method : ApiEntry::Property, name, item.declaration,
             summary});
        break;
      }
      default:
        break;
    }
  }
  // The words of the language: reference_index knows them besides the names above.
  for (const std::string &name : kx::host::reference_index(engine, loader).matches(""))
    if (!globals_.count(name)) globals_[name].push_back({ApiEntry::Keyword, name, "", ""});
}

std::vector<const std::vector<ApiEntry> *> ApiCatalog::globals(const std::string &prefix) const {
  std::vector<const std::vector<ApiEntry> *> out;
  for (auto it = globals_.lower_bound(prefix);
       it != globals_.end() && it->first.rfind(prefix, 0) == 0; ++it)
    out.push_back(&it->second);
  return out;
}

const std::vector<ApiEntry> *ApiCatalog::global(const std::string &name) const {
  const auto it = globals_.find(name);
  return it == globals_.end() ? nullptr : &it->second;
}

const std::vector<ApiEntry> *ApiCatalog::members(const std::string &type) const {
  const auto it = members_.find(base_type(type));
  return it == members_.end() ? nullptr : &it->second;
}

}  // namespace kx::lsp
