#include "lsp/script_view.h"

#include "lsp/api_catalog.h"
#include "lsp/script_diagnostics.h"

namespace kx::lsp {
namespace {

bool ident_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool contains(const Symbol &s, size_t offset) { return s.start <= offset && offset <= s.end; }

void open_namespaces(const std::vector<Symbol> &symbols, const SourceFile &file,
                     std::vector<Found> &out) {
  for (const Symbol &s : symbols) {
    out.push_back({&s, &file});
    if (s.kind == Symbol::Namespace) open_namespaces(s.children, file, out);
    if (s.kind == Symbol::Enum)
      for (const Symbol &v : s.children) out.push_back({&v, &file});
  }
}

// The return type of a registered method's declaration: the text before "Class::name(".
std::string return_type(const std::string &declaration, const std::string &name) {
  const size_t open = declaration.find(name + "(");
  if (open == std::string::npos) return "";
  std::string head = declaration.substr(0, open);
  if (const size_t q = head.rfind("::"); q != std::string::npos && q + 2 == head.size()) {
    head.erase(q);
    while (!head.empty() && ident_char(head.back())) head.pop_back();
  }
  return head;
}

// A property's type: its declaration without the last word.
std::string property_type(const std::string &declaration) {
  size_t b = declaration.size();
  while (b > 0 && ident_char(declaration[b - 1])) --b;
  return declaration.substr(0, b);
}

// What [i] gives: the element of an array ("int[]", "array<int>@"), a dictionary's value.
std::string element_type(std::string type) {
  while (!type.empty() && (type.back() == '@' || type.back() == ' ' || type.back() == '&'))
    type.pop_back();
  if (type.size() > 2 && type.compare(type.size() - 2, 2, "[]") == 0)
    return type.substr(0, type.size() - 2);
  const size_t lt = type.find('<');
  if (lt != std::string::npos && type.back() == '>' && base_type(type) == "array")
    return type.substr(lt + 1, type.size() - lt - 2);
  if (base_type(type) == "dictionary") return "dictionaryValue";
  return "";
}

}  // namespace

ScriptView::ScriptView(const DocumentStore &store, const std::string &path) {
  add(store, path, 0);
  if (files_.empty()) files_.push_back({path, "", {}});
}

void ScriptView::add(const DocumentStore &store, const std::string &path, int depth) {
  if (depth > 32) return;
  for (const SourceFile &f : files_)
    if (f.path == path) return;
  auto text = store.read_path(path);
  if (!text) return;
  files_.push_back({path, std::move(*text), {}});
  const size_t me = files_.size() - 1;
  files_[me].symbols = outline(files_[me].text);
  const auto includes = include_names(files_[me].text);
  for (const auto &inc : includes) add(store, resolve_include(path, inc.first), depth + 1);
}

std::pair<size_t, size_t> ScriptView::word_at(size_t offset) const {
  const std::string &t = main().text;
  if (offset > t.size()) offset = t.size();
  size_t b = offset, e = offset;
  while (b > 0 && ident_char(t[b - 1])) --b;
  while (e < t.size() && ident_char(t[e])) ++e;
  return {b, e};
}

std::vector<Found> ScriptView::visible(size_t offset) const {
  std::vector<Found> out;
  const SourceFile &f = main();
  // Down the scopes that hold offset: namespace, class, function.
  std::vector<const Symbol *> chain;
  const std::vector<Symbol> *level = &f.symbols;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const Symbol &s : *level) {
      if (!contains(s, offset) || s.children.empty()) continue;
      chain.push_back(&s);
      level = &s.children;
      deeper = s.kind != Symbol::Function && s.kind != Symbol::Method;
      break;
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Symbol &s = **it;
    if (s.kind == Symbol::Function || s.kind == Symbol::Method) {
      for (auto c = s.children.rbegin(); c != s.children.rend(); ++c)
        if (c->name_start < offset) out.push_back({&*c, &f});
    } else if (s.kind == Symbol::Class || s.kind == Symbol::Interface) {
      for (const Symbol &c : s.children) out.push_back({&c, &f});
    }
  }
  for (const SourceFile &file : files_) open_namespaces(file.symbols, file, out);
  return out;
}

std::optional<Found> ScriptView::find(const std::vector<Found> &visible,
                                      const std::string &name) const {
  for (const Found &f : visible)
    if (f.symbol->name == name) return f;
  return std::nullopt;
}

std::vector<Member> ScriptView::members(const ApiCatalog &api, const std::string &type) const {
  std::vector<Member> out;
  const std::string base = base_type(type);
  std::vector<Found> all;
  for (const SourceFile &file : files_) open_namespaces(file.symbols, file, all);
  for (const Found &f : all) {
    if ((f.symbol->kind != Symbol::Class && f.symbol->kind != Symbol::Interface) ||
        f.symbol->name != base)
      continue;
    for (const Symbol &c : f.symbol->children)
      if (c.kind == Symbol::Method || c.kind == Symbol::Field)
        out.push_back({c.name, c.declaration, "", c.kind == Symbol::Method, &c, f.file});
    return out;
  }
  if (const auto *list = api.members(base))
    for (const ApiEntry &e : *list)
      out.push_back(
          {e.name, e.declaration, e.summary, e.kind == ApiEntry::Method, nullptr, nullptr});
  return out;
}

std::string ScriptView::type_of_name(const ApiCatalog &api, size_t offset, const std::string &name,
                                     bool call) const {
  const auto vis = visible(offset);
  if (name == "this") {
    for (const Found &f : vis)
      if (contains(*f.symbol, offset) &&
          (f.symbol->kind == Symbol::Class || f.symbol->kind == Symbol::Interface))
        return f.symbol->name;
  }
  for (const Found &f : vis) {
    if (f.symbol->name != name) continue;
    const bool fn = f.symbol->kind == Symbol::Function || f.symbol->kind == Symbol::Method;
    if (fn == call) return f.symbol->type;
    if (call && f.symbol->kind == Symbol::Class) return f.symbol->name;  // a constructor call
  }
  if (call) {
    if (const auto *list = api.global(name))
      for (const ApiEntry &e : *list) {
        if (e.kind == ApiEntry::Class) return e.name;
        if (e.kind == ApiEntry::Function) {
          std::string d = e.declaration;
          if (d.rfind("import ", 0) == 0) d = d.substr(7);
          return return_type(d, name);
        }
      }
  }
  return "";
}

std::string ScriptView::receiver_type(const ApiCatalog &api, size_t dot) const {
  const std::string &t = main().text;
  // The chain of names, calls and indexes before the dot, read backwards: a.b().c[i]
  struct Part {
    std::string name;
    bool called;
    int indexed;  // how many [..] follow the name (or its call)
  };
  std::vector<Part> parts;
  size_t i = dot;
  const auto blanks = [&] {
    while (i > 0 && (t[i - 1] == ' ' || t[i - 1] == '\t')) --i;
  };
  // Back over one bracketed group ending just before i; false when it never opens.
  const auto group = [&](char open, char close) {
    int depth = 0;
    size_t k = i;
    while (k > 0) {
      --k;
      if (t[k] == close) ++depth;
      if (t[k] == open && --depth == 0) break;
    }
    if (depth != 0) return false;
    i = k;
    return true;
  };
  for (;;) {
    blanks();
    int indexed = 0;
    while (i > 0 && t[i - 1] == ']' && indexed < 8) {
      if (!group('[', ']')) return "";
      ++indexed;
      blanks();
    }
    bool called = false;
    if (i > 0 && t[i - 1] == ')') {
      if (!group('(', ')')) return "";
      called = true;
      blanks();
    }
    size_t b = i;
    while (b > 0 && ident_char(t[b - 1])) --b;
    if (b == i) return "";
    parts.push_back({t.substr(b, i - b), called, indexed});
    i = b;
    blanks();
    if (i == 0 || t[i - 1] != '.' || parts.size() > 16) break;
    --i;
  }
  std::string type = type_of_name(api, dot, parts.back().name, parts.back().called);
  for (int n = 0; n < parts.back().indexed; ++n) type = element_type(type);
  for (size_t p = parts.size() - 1; p-- > 0 && !type.empty();) {
    std::string next;
    for (const Member &m : members(api, type)) {
      if (m.name != parts[p].name || m.method != parts[p].called) continue;
      next = m.symbol
                 ? m.symbol->type
                 : (m.method ? return_type(m.declaration, m.name) : property_type(m.declaration));
      break;
    }
    type = next;
    for (int n = 0; n < parts[p].indexed; ++n) type = element_type(type);
  }
  return type;
}

}  // namespace kx::lsp
