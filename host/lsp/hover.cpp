#include "lsp/language_features.h"

namespace kx::lsp {
namespace {

std::string code(const std::string &declaration) {
  return "```angelscript\n" + declaration + "\n```\n";
}

bool after_dot(const std::string &t, size_t start, size_t &dot) {
  size_t b = start;
  while (b > 0 && (t[b - 1] == ' ' || t[b - 1] == '\t')) --b;
  if (b == 0 || t[b - 1] != '.') return false;
  dot = b - 1;
  return true;
}

}  // namespace

nlohmann::json lsp_range(const std::string &text, size_t start, size_t end) {
  const Position a = position_at(text, start), b = position_at(text, end);
  return {{"start", {{"line", a.line}, {"character", a.character}}},
          {"end", {{"line", b.line}, {"character", b.character}}}};
}

nlohmann::json hover(const ApiCatalog &api, const ScriptView &view, size_t offset) {
  const std::string &t = view.main().text;
  const auto [start, end] = view.word_at(offset);
  if (start == end) return nullptr;
  const std::string name = t.substr(start, end - start);
  std::string value;
  size_t dot = 0;
  if (after_dot(t, start, dot)) {
    for (const Member &m : view.members(api, view.receiver_type(api, dot)))
      if (m.name == name)
        value += code(m.declaration) + (m.summary.empty() ? "" : m.summary + "\n");
  } else if (const auto f = view.find(view.visible(offset), name)) {
    value = code(f->symbol->declaration);
  } else if (const auto *list = api.global(name)) {
    for (const ApiEntry &e : *list)
      if (e.kind != ApiEntry::Keyword)
        value += code(e.declaration) + (e.summary.empty() ? "" : e.summary + "\n");
  }
  if (value.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", value}}},
          {"range", lsp_range(t, start, end)}};
}

nlohmann::json definition(const ApiCatalog &api, const ScriptView &view, size_t offset) {
  const std::string &t = view.main().text;
  const auto [start, end] = view.word_at(offset);
  if (start == end) return nullptr;
  const std::string name = t.substr(start, end - start);
  size_t dot = 0;
  const Symbol *symbol = nullptr;
  const SourceFile *file = nullptr;
  if (after_dot(t, start, dot)) {
    for (const Member &m : view.members(api, view.receiver_type(api, dot)))
      if (m.name == name && m.symbol) {
        symbol = m.symbol;
        file = m.file;
        break;
      }
  } else if (const auto f = view.find(view.visible(offset), name)) {
    symbol = f->symbol;
    file = f->file;
  }
  if (!symbol) return nullptr;
  return {{"uri", path_to_uri(file->path)},
          {"range",
           lsp_range(file->text, symbol->name_start, symbol->name_start + symbol->name.size())}};
}

}  // namespace kx::lsp
