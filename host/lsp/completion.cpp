#include <set>

#include "lsp/language_features.h"

namespace kx::lsp {
namespace {

// The protocol's CompletionItemKind.
int item_kind(ApiEntry::Kind k) {
  switch (k) {
    case ApiEntry::Function:
      return 3;
    case ApiEntry::Class:
      return 7;
    case ApiEntry::Enum:
      return 13;
    case ApiEntry::EnumValue:
      return 20;
    case ApiEntry::Funcdef:
      return 25;
    case ApiEntry::Typedef:
      return 7;
    case ApiEntry::Method:
      return 2;
    case ApiEntry::Property:
      return 10;
    case ApiEntry::Keyword:
      return 14;
  }
  return 1;
}

int symbol_item_kind(Symbol::Kind k) {
  switch (k) {
    case Symbol::Namespace:
      return 9;
    case Symbol::Class:
      return 7;
    case Symbol::Interface:
      return 8;
    case Symbol::Enum:
      return 13;
    case Symbol::EnumValue:
      return 20;
    case Symbol::Function:
      return 3;
    case Symbol::Method:
      return 2;
    case Symbol::Field:
      return 5;
    case Symbol::Variable:
      return 6;
    case Symbol::Funcdef:
      return 25;
  }
  return 1;
}

nlohmann::json item(const std::string &label, int kind, const std::string &detail,
                    const std::string &doc) {
  nlohmann::json j = {{"label", label}, {"kind", kind}};
  if (!detail.empty()) j["detail"] = detail;
  if (!doc.empty()) j["documentation"] = {{"kind", "markdown"}, {"value", doc}};
  return j;
}

// The description of overloads: "(+2 overloads)" after the first declaration's summary.
std::string overloads(size_t n) {
  return n > 1 ? " (+" + std::to_string(n - 1) + " overload" + (n > 2 ? "s)" : ")") : "";
}

}  // namespace

nlohmann::json completion(const ApiCatalog &api, const ScriptView &view, size_t offset) {
  const std::string &t = view.main().text;
  const auto [start, end] = view.word_at(offset);
  const std::string prefix = t.substr(start, offset - start);
  nlohmann::json items = nlohmann::json::array();
  std::set<std::string> seen;
  size_t before = start;
  while (before > 0 && (t[before - 1] == ' ' || t[before - 1] == '\t')) --before;
  if (before > 0 && t[before - 1] == '.') {
    for (const Member &m : view.members(api, view.receiver_type(api, before - 1))) {
      if (m.name.rfind(prefix, 0) != 0 || !seen.insert(m.name).second) continue;
      items.push_back(item(m.name, m.method ? 2 : 10, m.declaration, m.summary));
    }
    return {{"isIncomplete", false}, {"items", items}};
  }
  for (const Found &f : view.visible(offset)) {
    const Symbol &s = *f.symbol;
    if (s.name.rfind(prefix, 0) != 0 || !seen.insert(s.name).second) continue;
    items.push_back(item(s.name, symbol_item_kind(s.kind), s.declaration, ""));
  }
  for (const auto *list : api.globals(prefix)) {
    const ApiEntry &e = list->front();
    if (!seen.insert(e.name).second) continue;
    items.push_back(item(e.name, item_kind(e.kind), e.declaration,
                         e.summary.empty() ? "" : e.summary + overloads(list->size())));
  }
  return {{"isIncomplete", false}, {"items", items}};
}

}  // namespace kx::lsp
