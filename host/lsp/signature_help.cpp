#include "lsp/language_features.h"

namespace kx::lsp {
namespace {

bool ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The parameters of a declaration as they are written in it.
std::vector<std::string> parameters(const std::string &d) {
  std::vector<std::string> out;
  const size_t open = d.find('(');
  if (open == std::string::npos) return out;
  int depth = 0;
  size_t from = open + 1;
  for (size_t i = open + 1; i < d.size(); ++i) {
    const char c = d[i];
    if (c == '(' || c == '<' || c == '[') ++depth;
    if ((c == ')' || c == '>' || c == ']') && depth > 0) {
      --depth;
      continue;
    }
    if ((c == ',' && depth == 0) || (c == ')' && depth == 0)) {
      std::string p = d.substr(from, i - from);
      while (!p.empty() && p.front() == ' ') p.erase(0, 1);
      if (!p.empty()) out.push_back(p);
      from = i + 1;
      if (c == ')') break;
    }
  }
  return out;
}

nlohmann::json signature(const std::string &declaration, const std::string &summary) {
  nlohmann::json params = nlohmann::json::array();
  for (const std::string &p : parameters(declaration)) params.push_back({{"label", p}});
  nlohmann::json s = {{"label", declaration}, {"parameters", params}};
  if (!summary.empty()) s["documentation"] = summary;
  return s;
}

}  // namespace

nlohmann::json signature_help(const ApiCatalog &api, const ScriptView &view, size_t offset) {
  const std::string &t = view.main().text;
  if (offset > t.size()) offset = t.size();
  // Back to the '(' that is still open at the cursor, counting the commas of this call.
  int depth = 0, commas = 0;
  size_t open = std::string::npos;
  for (size_t i = offset; i > 0 && offset - i < 4096;) {
    --i;
    const char c = t[i];
    if (c == ')' || c == ']' || c == '}') ++depth;
    if (c == '(' || c == '[' || c == '{') {
      if (depth == 0) {
        if (c == '(') open = i;
        break;
      }
      --depth;
    }
    if (c == ',' && depth == 0) ++commas;
    if (c == ';') break;
  }
  if (open == std::string::npos) return nullptr;
  size_t e = open;
  while (e > 0 && (t[e - 1] == ' ' || t[e - 1] == '\t')) --e;
  size_t b = e;
  while (b > 0 && ident_char(t[b - 1])) --b;
  if (b == e) return nullptr;
  const std::string name = t.substr(b, e - b);
  nlohmann::json sigs = nlohmann::json::array();
  size_t dot = b;
  while (dot > 0 && (t[dot - 1] == ' ' || t[dot - 1] == '\t')) --dot;
  if (dot > 0 && t[dot - 1] == '.') {
    for (const Member &m : view.members(api, view.receiver_type(api, dot - 1)))
      if (m.name == name && m.method) sigs.push_back(signature(m.declaration, m.summary));
  } else {
    for (const Found &f : view.visible(offset))
      if (f.symbol->name == name &&
          (f.symbol->kind == Symbol::Function || f.symbol->kind == Symbol::Method))
        sigs.push_back(signature(f.symbol->declaration, ""));
    if (sigs.empty())
      if (const auto *list = api.global(name))
        for (const ApiEntry &entry : *list)
          if (entry.kind == ApiEntry::Function || entry.kind == ApiEntry::Funcdef) {
            std::string d = entry.declaration;
            if (d.rfind("import ", 0) == 0) d = d.substr(7, d.rfind(" from ") - 7);
            sigs.push_back(signature(d, entry.summary));
          }
  }
  if (sigs.empty()) return nullptr;
  // The first overload with enough parameters is the active one.
  size_t active = 0;
  for (size_t i = 0; i < sigs.size(); ++i)
    if (sigs[i]["parameters"].size() > static_cast<size_t>(commas)) {
      active = i;
      break;
    }
  return {{"signatures", sigs}, {"activeSignature", active}, {"activeParameter", commas}};
}

}  // namespace kx::lsp
