#include "api_reference.h"

#include <angelscript.h>

#include <set>
#include <sstream>

#include "docs/host_docs.h"
#include "abi/host_state.h"
#include "markdown.h"
#include "cli/plugin_loader.h"
#include "cli/host_engine.h"
#include "engine/script_engine.h"

namespace kx::docs {
namespace {

using host::ApiItem;

std::map<std::string, const host::HostDoc *> host_rows() {
  std::map<std::string, const host::HostDoc *> rows;
  for (const host::HostDocSection *s = host::host_doc_sections(); s->id; ++s)
    for (size_t i = 0; i < s->count; ++i) rows[s->rows[i].key] = &s->rows[i];
  return rows;
}

// The keys the host's items need, each once (a class's operators share one).
std::vector<std::string> host_keys(const ApiReference &api) {
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const ApiItem &item : api.host) {
    const std::string k = host_doc_key(item);
    if (seen.insert(k).second) keys.push_back(k);
  }
  return keys;
}

std::string library_item_key(const ApiItem &item) {
  return item.kind == ApiItem::Class ? "class " + item.declaration
                                     : library_key(item.owner, item.declaration);
}

bool needs_library_doc(const ApiItem &item) {
  return item.kind != ApiItem::Operator && item.kind != ApiItem::Property;
}

// The declarations of a class's operators, shown in one cell.
std::string operators_of(const ApiReference &api, const std::string &owner) {
  std::set<std::string> names;
  for (const ApiItem &item : api.host)
    if (item.kind == ApiItem::Operator && item.owner == owner) {
      const std::string &d = item.declaration;
      const auto colon = d.find("::");
      const auto open = d.find('(', colon);
      names.insert(d.substr(colon + 2, open - colon - 2));
    }
  std::string out;
  for (const auto &n : names) out += (out.empty() ? "" : ", ") + n;
  return owner + " operators: " + out;
}

}  // namespace

std::string host_doc_key(const ApiItem &item) {
  switch (item.kind) {
    case ApiItem::Class:
      return "class " + item.declaration;
    case ApiItem::Enum:
      return "enum " + item.declaration;
    case ApiItem::Operator:
      return item.owner + " operators";
    default:
      return item.declaration;
  }
}

ApiReference load_api(const std::string &plugin_path) {
  ApiReference api;
  AngelScript::asIScriptEngine *engine = host::create_engine({});
  if (!engine) {
    api.error = "cannot set up the script engine";
    return api;
  }
  api.host = host::script_api(engine);
  std::set<std::string> before;
  for (const ApiItem &item : api.host) before.insert(item.line);
  host::PluginLoader loader;
  if (!loader.load(plugin_path, engine)) {
    api.error = loader.error();
  } else {
    for (ApiItem &item : host::script_api(engine)) {
      if (!item.module.empty())
        api.module.push_back(std::move(item));
      else if (!before.count(item.line))
        api.plugin.push_back(std::move(item));
    }
  }
  host::set_engine(nullptr);
  engine->ShutDownAndRelease();
  loader.unload();
  return api;
}

Coverage host_coverage(const ApiReference &api) {
  const auto rows = host_rows();
  Coverage c;
  for (const std::string &k : host_keys(api)) {
    ++c.callable;
    auto it = rows.find(k);
    if (it != rows.end() && *it->second->summary) ++c.described;
  }
  return c;
}

Coverage module_coverage(const ApiReference &api, const std::map<std::string, LibraryDoc> &docs) {
  Coverage c;
  for (const ApiItem &item : api.module) {
    if (!needs_library_doc(item)) continue;
    ++c.callable;
    auto it = docs.find(library_item_key(item));
    if (it != docs.end() && !it->second.summary.empty()) ++c.described;
  }
  return c;
}

std::vector<std::string> find_api_gaps(const ApiReference &api,
                                       const std::map<std::string, LibraryDoc> &library,
                                       const std::string &examples_dir) {
  std::vector<std::string> gaps;
  const auto rows = host_rows();
  std::set<std::string> offered;
  for (const std::string &k : host_keys(api)) {
    offered.insert(k);
    auto it = rows.find(k);
    if (it == rows.end() || !*it->second->summary)
      gaps.push_back("no description: \"" + k + "\" (add its row to host/docs/host_docs.cpp)");
  }
  for (const auto &[k, row] : rows)
    if (!offered.count(k))
      gaps.push_back("host/docs/host_docs.cpp describes \"" + k + "\", which the host does not offer");
  for (const ApiItem &item : api.plugin)
    if (item.kind != ApiItem::Function)
      gaps.push_back("the plug-in registers \"" + item.line + "\", which no reference describes");
  for (const ApiItem &item : api.module) {
    if (!needs_library_doc(item)) continue;
    auto it = library.find(library_item_key(item));
    if (it == library.end() || it->second.summary.empty())
      gaps.push_back("no description: \"" + item.line +
                     "\" (write a comment above its definition in plugin/*/kestrix_*.as)");
  }
  std::vector<std::string> ids;
  for (const host::HostDocSection *s = host::host_doc_sections(); s->id; ++s) ids.push_back(s->id);
  ids.push_back("library");
  for (const std::string &id : ids) {
    bool found = false;
    read_text(example_path(examples_dir, id), &found);
    if (!found)
      gaps.push_back("no example for \"" + id + "\": write " + example_path(examples_dir, id));
  }
  return gaps;
}

std::string render_host_page(const ApiReference &api, const std::string &examples_dir) {
  // Only what can be called has a failure result.
  std::set<std::string> named_only;
  for (const ApiItem &item : api.host)
    if (item.kind == ApiItem::Class || item.kind == ApiItem::Enum ||
        item.kind == ApiItem::EnumValue || item.kind == ApiItem::Typedef ||
        item.kind == ApiItem::Funcdef || item.kind == ApiItem::Property)
      named_only.insert(host_doc_key(item));
  std::ostringstream md;
  md << "# The host's functions and the standard add-ons\n\n"
     << "<!-- Generated by tools/function_docs from the running host: run `./dev docs` after\n"
     << "     changing a description in host/docs/host_docs.cpp. -->\n\n"
     << "What `velloc` itself gives scripts besides the plug-in's functions: its own functions, "
        "the classes\n`pointer_t` and `view`, the HTML window, the font picker, and the standard "
        "AngelScript add-ons\n(strings, arrays, dictionaries, `any`, `ref`, maths). "
        "[reference.md](reference.md) lists every part.\n\n";
  for (int standard = 0; standard < 2; ++standard) {
    if (standard)
      md << "# Standard add-ons\n\n"
         << "The string, array, dictionary, `any`, `ref` and maths add-ons of "
            "AngelScript 2.35, as every\nAngelScript host registers them "
            "(the string type is the host's own, with the same methods).\n\n";
    for (const host::HostDocSection *s = host::host_doc_sections(); s->id; ++s) {
      if (s->standard != static_cast<bool>(standard)) continue;
      md << "## " << s->title << "\n\n"
         << example_block(examples_dir, s->id)
         << "| Declaration | What it does | On failure |\n|---|---|---|\n";
      for (size_t i = 0; i < s->count; ++i) {
        const host::HostDoc &r = s->rows[i];
        std::string decl = r.key;
        const std::string ops = " operators";
        if (decl.size() > ops.size() && decl.ends_with(ops))
          decl = operators_of(api, decl.substr(0, decl.size() - ops.size()));
        const char *none = named_only.count(r.key) ? "" : "cannot fail";
        md << "| `" << cell(decl, true) << "` | " << cell(r.summary) << " | "
           << (*r.failure ? cell(r.failure) : none) << " |\n";
      }
      md << "\n";
    }
  }
  std::string out = md.str();
  out.pop_back();
  return out;
}

std::string render_library_page(const ApiReference &api,
                                const std::map<std::string, LibraryDoc> &library,
                                const std::string &examples_dir) {
  std::ostringstream md;
  md << "# The script library \".Kestrix\"\n\n"
     << "<!-- Generated by tools/function_docs from the plug-in's module and the comments in\n"
     << "     plugin/*/kestrix_*.as: run `./dev docs` after changing them. -->\n\n"
     << "Script functions and classes that the plug-in carries as the module `.Kestrix`, built "
        "when the\nhost loads it. A script imports a function and uses a class with its "
        "declaration:\n\n```angelscript\nimport string kx_version() from \".Kestrix\";\n"
        "external shared class memory_block;\n```\n\n"
     << example_block(examples_dir, "library") << "## Functions\n\n"
     << "| Declaration | What it does | On failure |\n|---|---|---|\n";
  auto row = [&](const ApiItem &item, const std::string &decl) {
    auto it = library.find(library_item_key(item));
    const LibraryDoc d = it == library.end() ? LibraryDoc{} : it->second;
    md << "| `" << cell(decl, true) << "` | " << cell(d.summary) << " | "
       << (d.failure.empty() ? "cannot fail" : cell(d.failure)) << " |\n";
  };
  for (const ApiItem &item : api.module)
    if (item.kind == ApiItem::Function)
      row(item, "import " + item.declaration + " from \"" + item.module + "\";");
  for (const ApiItem &cls : api.module) {
    if (cls.kind != ApiItem::Class) continue;
    md << "\n## Class " << cls.declaration << "\n\n";
    auto it = library.find(library_item_key(cls));
    if (it != library.end()) md << it->second.summary << "\n\n";
    md << "| Declaration | What it does | On failure |\n|---|---|---|\n";
    for (const ApiItem &item : api.module)
      if (item.owner == cls.declaration && needs_library_doc(item)) row(item, item.declaration);
  }
  return md.str();
}

}  // namespace kx::docs
