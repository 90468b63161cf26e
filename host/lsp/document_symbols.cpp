#include "lsp/language_features.h"

namespace kx::lsp {
namespace {

// The protocol's SymbolKind.
int symbol_kind(Symbol::Kind k) {
  switch (k) {
    case Symbol::Namespace:
      return 3;
    case Symbol::Class:
      return 5;
    case Symbol::Interface:
      return 11;
    case Symbol::Enum:
      return 10;
    case Symbol::EnumValue:
      return 22;
    case Symbol::Function:
      return 12;
    case Symbol::Method:
      return 6;
    case Symbol::Field:
      return 8;
    case Symbol::Variable:
      return 13;
    case Symbol::Funcdef:
      return 26;
  }
  return 13;
}

nlohmann::json range(const LineMap &lines, size_t start, size_t end) {
  const Position a = lines.at(start), b = lines.at(end);
  return {{"start", {{"line", a.line}, {"character", a.character}}},
          {"end", {{"line", b.line}, {"character", b.character}}}};
}

nlohmann::json tree(const LineMap &text, const std::vector<Symbol> &symbols) {
  nlohmann::json out = nlohmann::json::array();
  for (const Symbol &s : symbols) {
    nlohmann::json j = {
        {"name", s.name},
        {"detail", s.declaration},
        {"kind", symbol_kind(s.kind)},
        {"range", range(text, s.start, s.end)},
        {"selectionRange", range(text, s.name_start, s.name_start + s.name.size())}};
    // A function's parameters and locals are no part of the outline.
    if (s.kind != Symbol::Function && s.kind != Symbol::Method && !s.children.empty())
      j["children"] = tree(text, s.children);
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

nlohmann::json document_symbols(const ScriptView &view) {
  return tree(LineMap(view.main().text), view.main().symbols);
}

}  // namespace kx::lsp
