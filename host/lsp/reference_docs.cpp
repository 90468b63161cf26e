#include "lsp/reference_docs.h"

#include <dlfcn.h>

#include "cli/plugin_loader.h"
#include "docs/host_docs.h"
#include "docs/script_library_docs.h"
#include "kx_entry_docs.h"
#include "repl/repl_completion.h"

namespace kx::host {

std::string squeeze(const std::string &declaration) {
  std::string out;
  for (char c : declaration)
    if (c != ' ') out += c;
  return out;
}

ReferenceDocs::ReferenceDocs(const PluginLoader &loader) {
  for (const HostDocSection *s = host_doc_sections(); s->id; ++s)
    for (size_t i = 0; i < s->count; ++i) host_[s->rows[i].key] = s->rows[i].summary;
  if (loader.library()) {
    auto docs = reinterpret_cast<KxEntryDocs_fn>(dlsym(loader.library(), "KxEntryDocs"));
    for (const kx_entry_doc_t *d = docs ? docs() : nullptr; d && d->declaration; ++d) {
      if (!d->summary) continue;
      plugin_[squeeze(d->declaration)] = d->summary;
      by_name_[function_name(d->declaration)].push_back(d->summary);
    }
  }
  for (auto &[key, doc] : docs::read_library_docs_text(loader.program()))
    library_[key] = doc.summary;
}

std::string ReferenceDocs::host(const std::string &key) const {
  const auto it = host_.find(key);
  return it == host_.end() ? std::string() : it->second;
}

std::string ReferenceDocs::summary(const ApiItem &item) const {
  if (!item.module.empty()) {
    const std::string key = item.kind == ApiItem::Class
                                ? "class " + item.declaration
                                : docs::library_key(item.owner, item.declaration);
    const auto it = library_.find(key);
    return it == library_.end() ? std::string() : it->second;
  }
  switch (item.kind) {
    case ApiItem::Function: {
      if (std::string s = host(item.declaration); !s.empty()) return s;
      if (const auto it = plugin_.find(squeeze(item.declaration)); it != plugin_.end())
        return it->second;
      const auto it = by_name_.find(function_name(item.declaration));
      return it != by_name_.end() && it->second.size() == 1 ? it->second.front() : "";
    }
    case ApiItem::Class:
      return host("class " + item.declaration);
    case ApiItem::Enum:
      return host("enum " + item.declaration);
    case ApiItem::Operator:
      if (std::string s = host(item.declaration); !s.empty()) return s;
      return host(item.owner + " operators");
    default:
      return host(item.declaration);
  }
}

}  // namespace kx::host
