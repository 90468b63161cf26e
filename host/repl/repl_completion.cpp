#include "repl/repl_completion.h"

#include <angelscript.h>
#include <dlfcn.h>

#include "cli/plugin_loader.h"
#include "docs/host_docs.h"
#include "docs/script_library_docs.h"
#include "engine/script_api.h"
#include "kx_entry_docs.h"

namespace kx::host {
namespace {

bool ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The words of the language a line may start with.
constexpr const char *kKeywords[] = {
    "auto",      "bool",      "break",   "case",  "cast",      "class",  "const",  "continue",
    "default",   "do",        "double",  "else",  "enum",      "false",  "float",  "for",
    "funcdef",   "if",        "import",  "in",    "int",       "int16",  "int64",  "int8",
    "interface", "namespace", "null",    "out",   "return",    "string", "switch", "true",
    "try",       "catch",     "typedef", "uint",  "uint16",    "uint64", "uint8",  "void",
    "while",     "external",  "shared",  "array", "dictionary"};

// The word after the first one: "TYPE NAME = v" -> NAME.
std::string second_word(const std::string &d) {
  const auto a = d.find(' ');
  if (a == std::string::npos) return "";
  auto b = a + 1;
  while (b < d.size() && ident_char(d[b])) ++b;
  return d.substr(a + 1, b - a - 1);
}

std::string last_word(const std::string &d) {
  auto b = d.size();
  while (b > 0 && ident_char(d[b - 1])) --b;
  return d.substr(b);
}

}  // namespace

void CompletionIndex::add_name(const std::string &name) {
  if (!name.empty() && name.rfind("__", 0) != 0) names_.insert(name);
}

void CompletionIndex::add_doc(const std::string &name, NameDoc doc) {
  if (name.empty()) return;
  auto &list = docs_[name];
  for (const NameDoc &d : list)
    if (d.declaration == doc.declaration) return;
  list.push_back(std::move(doc));
}

std::vector<std::string> CompletionIndex::matches(const std::string &prefix,
                                                  const std::vector<std::string> &extra) const {
  std::set<std::string> out;
  for (auto it = names_.lower_bound(prefix); it != names_.end() && it->rfind(prefix, 0) == 0; ++it)
    out.insert(*it);
  for (const std::string &n : extra)
    if (n.rfind(prefix, 0) == 0 && n.rfind("__", 0) != 0) out.insert(n);
  return {out.begin(), out.end()};
}

const std::vector<NameDoc> *CompletionIndex::docs(const std::string &name) const {
  const auto it = docs_.find(name);
  return it == docs_.end() ? nullptr : &it->second;
}

std::string function_name(const std::string &declaration) {
  const auto open = declaration.find('(');
  if (open == std::string::npos) return "";
  auto end = open;
  while (end > 0 && declaration[end - 1] == ' ') --end;
  auto start = end;
  while (start > 0 && ident_char(declaration[start - 1])) --start;
  if (start > 0 && declaration[start - 1] == ':') return "";  // a method
  return declaration.substr(start, end - start);
}

std::string common_prefix(const std::vector<std::string> &words) {
  if (words.empty()) return "";
  std::string p = words.front();
  for (const std::string &w : words) {
    size_t n = 0;
    while (n < p.size() && n < w.size() && p[n] == w[n]) ++n;
    p.resize(n);
  }
  return p;
}

CompletionIndex reference_index(AngelScript::asIScriptEngine *engine, const PluginLoader &loader) {
  CompletionIndex index;
  for (const char *k : kKeywords) index.add_name(k);

  std::map<std::string, const HostDoc *> host_rows;
  for (const HostDocSection *s = host_doc_sections(); s->id; ++s)
    for (size_t i = 0; i < s->count; ++i) host_rows[s->rows[i].key] = &s->rows[i];
  const auto host_summary = [&](const std::string &key) {
    const auto it = host_rows.find(key);
    return it == host_rows.end() ? std::string() : std::string(it->second->summary);
  };

  std::map<std::string, std::vector<NameDoc>> plugin_docs;
  if (loader.library()) {
    auto docs = reinterpret_cast<KxEntryDocs_fn>(dlsym(loader.library(), "KxEntryDocs"));
    for (const kx_entry_doc_t *d = docs ? docs() : nullptr; d && d->declaration; ++d)
      plugin_docs[function_name(d->declaration)].push_back(
          {d->declaration, d->summary ? d->summary : ""});
  }
  const auto library = docs::read_library_docs_text(loader.program());
  const auto library_summary = [&](const std::string &key) {
    const auto it = library.find(key);
    return it == library.end() ? std::string() : it->second.summary;
  };

  for (const ApiItem &item : script_api(engine)) {
    switch (item.kind) {
      case ApiItem::Function: {
        const std::string name = function_name(item.declaration);
        index.add_name(name);
        if (!item.module.empty()) {
          index.add_doc(name,
                        {item.line, library_summary(docs::library_key("", item.declaration))});
        } else if (const auto it = plugin_docs.find(name); it != plugin_docs.end()) {
          for (const NameDoc &d : it->second) index.add_doc(name, d);
        } else {
          index.add_doc(name, {item.declaration, host_summary(item.declaration)});
        }
        break;
      }
      case ApiItem::Class: {
        const std::string key = "class " + item.declaration;
        index.add_name(item.declaration);
        index.add_doc(item.declaration,
                      {item.line, item.module.empty() ? host_summary(key) : library_summary(key)});
        break;
      }
      case ApiItem::EnumValue:
        index.add_name(second_word(item.declaration));
        break;
      case ApiItem::Enum:
        index.add_name(item.declaration);
        break;
      case ApiItem::Typedef:
        index.add_name(last_word(item.declaration));
        break;
      case ApiItem::Funcdef:
        index.add_name(function_name(item.declaration));
        break;
      default:
        break;
    }
  }
  return index;
}

}  // namespace kx::host
