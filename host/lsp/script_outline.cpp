#include "lsp/script_outline.h"

#include <set>

namespace kx::lsp {
namespace {

struct Token {
  std::string text;
  size_t start, end;
  bool word;
};

bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Words, numbers and punctuation; comments, strings and preprocessor lines left out.
std::vector<Token> tokens(const std::string &s) {
  std::vector<Token> out;
  size_t i = 0;
  bool line_start = true;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      line_start = true;
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#' && line_start) {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const size_t e = s.find("*/", i + 2);
      i = e == std::string::npos ? s.size() : e + 2;
    } else if (c == '"' || c == '\'') {
      line_start = false;
      const size_t b = i;
      if (s.compare(i, 3, "\"\"\"") == 0) {
        const size_t e = s.find("\"\"\"", i + 3);
        i = e == std::string::npos ? s.size() : e + 3;
      } else {
        for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i)
          if (s[i] == '\\') ++i;
        if (i < s.size()) ++i;
      }
      out.push_back({"\"\"", b, std::min(i, s.size()), false});
    } else if (word_char(c)) {
      line_start = false;
      const size_t b = i;
      while (i < s.size() && word_char(s[i])) ++i;
      out.push_back({s.substr(b, i - b), b, i, true});
    } else {
      line_start = false;
      // "::" is one token, so that a qualified name reads as one run.
      const size_t n = (c == ':' && i + 1 < s.size() && s[i + 1] == ':') ? 2 : 1;
      out.push_back({s.substr(i, n), i, i + n, false});
      i += n;
    }
  }
  return out;
}

const std::set<std::string> &statement_words() {
  static const std::set<std::string> w = {
      "return", "if",       "else",   "for", "while", "do",      "switch", "case",
      "break",  "continue", "delete", "try", "catch", "default", "cast",   "not",
      "and",    "or",       "xor",    "is",  "true",  "false",   "null",   "this",
      "super",  "import",   "from",   "in",  "out",   "inout"};
  return w;
}

const std::set<std::string> &modifiers() {
  static const std::set<std::string> w = {"shared", "external", "abstract", "final",
                                          "mixin",  "private",  "protected"};
  return w;
}

class Reader {
 public:
  explicit Reader(const std::string &text) : text_(text), t_(tokens(text)) {}

  std::vector<Symbol> scope(bool in_class) {
    std::vector<Symbol> out;
    while (i_ < t_.size() && t_[i_].text != "}") declaration(out, in_class);
    return out;
  }

  // Past a '}' that closes nothing; false at the end of the text.
  bool step_over_brace() {
    if (i_ >= t_.size()) return false;
    ++i_;
    return true;
  }

 private:
  // Whether tokens [from, to) can be a type: words, ::, <, >, @, &, [, ], commas inside <>.
  bool type_like(size_t from, size_t to) const {
    if (from >= to || !t_[from].word || (t_[from].text[0] >= '0' && t_[from].text[0] <= '9'))
      return false;
    for (size_t k = from; k < to; ++k) {
      const std::string &x = t_[k].text;
      if (!t_[k].word && x != "::" && x != "<" && x != ">" && x != "@" && x != "&" && x != "[" &&
          x != "]" && x != ",")
        return false;
    }
    return true;
  }

  bool at(const char *s) const { return i_ < t_.size() && t_[i_].text == s; }

  // The index of the token that closes the bracket at `open`, or the end.
  size_t match(size_t open) const {
    int depth = 0;
    for (size_t k = open; k < t_.size(); ++k) {
      const std::string &x = t_[k].text;
      if (x == "{" || x == "(" || x == "[") ++depth;
      if (x == "}" || x == ")" || x == "]") {
        if (--depth == 0) return k;
      }
    }
    return t_.size();
  }

  std::string joined(size_t from, size_t to) const {
    std::string out;
    for (size_t k = from; k < to && k < t_.size(); ++k) {
      if (!out.empty() &&
          (t_[k].word && (t_[k - 1].word || t_[k - 1].text == "," || t_[k - 1].text == ")" ||
                          t_[k - 1].text == "&" || t_[k - 1].text == "@" || t_[k - 1].text == ">" ||
                          t_[k - 1].text == "]")))
        out += ' ';
      else if (!out.empty() && (t_[k].text == "=" || t_[k - 1].text == "="))
        out += ' ';
      out += t_[k].text == "\"\"" ? text_.substr(t_[k].start, t_[k].end - t_[k].start) : t_[k].text;
    }
    return out;
  }

  Symbol make(Symbol::Kind kind, size_t name, size_t from, size_t to) const {
    Symbol s{kind,
             t_[name].text,
             joined(from, to),
             "",
             t_[from].start,
             to > 0 && to - 1 < t_.size() ? t_[to - 1].end : t_[from].end,
             t_[name].start,
             {}};
    s.type = joined(from, name);
    return s;
  }

  void declaration(std::vector<Symbol> &out, bool in_class) {
    const size_t first = i_;
    while (i_ < t_.size() && modifiers().count(t_[i_].text)) ++i_;
    if (i_ >= t_.size()) return;
    const std::string &w = t_[i_].text;
    if ((w == "class" || w == "interface" || w == "namespace") && i_ + 1 < t_.size() &&
        t_[i_ + 1].word) {
      const size_t name = i_ + 1;
      size_t k = name + 1;
      while (k < t_.size() && t_[k].text != "{" && t_[k].text != ";") ++k;
      if (k >= t_.size() || t_[k].text == ";") {  // a forward or external declaration
        i_ = k + 1;
        return;
      }
      Symbol s = make(w == "class"       ? Symbol::Class
                      : w == "interface" ? Symbol::Interface
                                         : Symbol::Namespace,
                      name, first, k);
      i_ = k + 1;
      s.children = scope(w != "namespace");
      s.end = i_ < t_.size() ? t_[i_].end : text_.size();
      ++i_;
      out.push_back(std::move(s));
      return;
    }
    if (w == "enum" && i_ + 1 < t_.size() && t_[i_ + 1].word) {
      const size_t name = i_ + 1;
      size_t k = name + 1;
      while (k < t_.size() && t_[k].text != "{" && t_[k].text != ";") ++k;
      Symbol s = make(Symbol::Enum, name, first, k);
      if (k < t_.size() && t_[k].text == "{") {
        const size_t close = match(k);
        bool expect_name = true;
        for (size_t v = k + 1; v < close; ++v) {
          if (expect_name && t_[v].word) {
            s.children.push_back(make(Symbol::EnumValue, v, v, v + 1));
            s.children.back().type = s.name;
          }
          expect_name = t_[v].text == ",";
        }
        s.end = close < t_.size() ? t_[close].end : text_.size();
        k = close;
      }
      i_ = k + 1;
      out.push_back(std::move(s));
      return;
    }
    // Anything else runs to a ';' or a '{' outside brackets.
    size_t k = i_;
    size_t open_paren = t_.size();
    while (k < t_.size() && t_[k].text != ";" && t_[k].text != "{" && t_[k].text != "}") {
      if (t_[k].text == "(" || t_[k].text == "[") {
        if (t_[k].text == "(" && open_paren == t_.size()) open_paren = k;
        k = match(k);
        if (k < t_.size()) ++k;
        continue;
      }
      ++k;
    }
    if (w == "funcdef" || w == "typedef" || w == "import") {
      if (w == "funcdef" && open_paren < t_.size() && open_paren > i_ + 1 &&
          t_[open_paren - 1].word)
        out.push_back(make(Symbol::Funcdef, open_paren - 1, first, k));
      if (w == "import" && open_paren < t_.size() && open_paren > i_ + 1 && t_[open_paren - 1].word)
        out.push_back(make(Symbol::Function, open_paren - 1, first, k));
      i_ = k < t_.size() && t_[k].text == "{" ? match(k) + 1 : k + 1;
      return;
    }
    const bool body = k < t_.size() && t_[k].text == "{";
    if (open_paren < t_.size() && open_paren > i_ && t_[open_paren - 1].word &&
        !statement_words().count(t_[open_paren - 1].text)) {
      // A function or method: TYPE NAME(PARAMS) [const] { ... } or a prototype ending in ';'.
      Symbol s = make(in_class ? Symbol::Method : Symbol::Function, open_paren - 1, first, k);
      parameters(s, open_paren);
      if (body) {
        const size_t close = match(k);
        locals(s, k + 1, close);
        s.end = close < t_.size() ? t_[close].end : text_.size();
        i_ = close + 1;
      } else {
        i_ = k + 1;
      }
      out.push_back(std::move(s));
      return;
    }
    variables(out, first, i_, k, in_class ? Symbol::Field : Symbol::Variable);
    // A property with accessors or an initialiser list: skip its braces.
    i_ = body ? match(k) + 1 : k + 1;
    if (body && i_ < t_.size() && t_[i_].text == ";") ++i_;
    if (i_ <= first) i_ = first + 1;
  }

  // TYPE NAME [= ...] [, NAME [= ...]] between from and to.
  void variables(std::vector<Symbol> &out, size_t first, size_t from, size_t to,
                 Symbol::Kind kind) {
    size_t type_end = from;
    for (size_t k = from; k < to; ++k) {
      const std::string &x = t_[k].text;
      const bool ends = k + 1 >= to || t_[k + 1].text == "=" || t_[k + 1].text == "," ||
                        t_[k + 1].text == ";" || t_[k + 1].text == "(";
      if (t_[k].word && k > from && ends && type_end == from) {
        if (statement_words().count(t_[from].text) || statement_words().count(x)) return;
        if (!type_like(from, k) || (x[0] >= '0' && x[0] <= '9')) return;
        Symbol s = make(kind, k, first, to);
        s.type = joined(from, k);
        out.push_back(std::move(s));
        type_end = k;
      } else if (x == "," && type_end != from && k + 1 < to && t_[k + 1].word) {
        Symbol s = make(kind, k + 1, first, to);
        s.type = joined(from, type_end);
        out.push_back(std::move(s));
      } else if (x == "(" || x == "{" || x == "[") {
        k = match(k);
      }
    }
  }

  void parameters(Symbol &fn, size_t open) {
    const size_t close = match(open);
    size_t from = open + 1;
    for (size_t k = open + 1; k <= close && k < t_.size(); ++k) {
      if (t_[k].text == "(" || t_[k].text == "[") {
        k = match(k);
        continue;
      }
      if (t_[k].text != "," && k != close) continue;
      // The parameter's name is its last word before any '=' (names are optional).
      size_t name = t_.size(), eq = k;
      for (size_t p = from; p < k; ++p)
        if (t_[p].text == "=") {
          eq = p;
          break;
        }
      if (eq > from + 1 && t_[eq - 1].word && t_[eq - 2].text != "::" && t_[eq - 1].text != "in" &&
          t_[eq - 1].text != "out" && t_[eq - 1].text != "inout" && t_[eq - 1].text != "const")
        name = eq - 1;
      if (name < t_.size()) {
        Symbol p = make(Symbol::Variable, name, from, eq);
        p.type = joined(from, name);
        fn.children.push_back(std::move(p));
      }
      from = k + 1;
    }
  }

  // Declarations of locals in a body: a statement of the form TYPE NAME ... at any depth.
  void locals(Symbol &fn, size_t from, size_t to) {
    size_t stmt = from;
    for (size_t k = from; k < to && k < t_.size(); ++k) {
      const std::string &x = t_[k].text;
      if (x == ";" || x == "{" || x == "}" || x == "(" || x == ")") {
        if (k > stmt) variables(fn.children, stmt, stmt, k, Symbol::Variable);
        stmt = k + 1;
      }
    }
  }

  const std::string &text_;
  std::vector<Token> t_;
  size_t i_ = 0;
};

}  // namespace

std::vector<Symbol> outline(const std::string &text) {
  Reader r(text);
  std::vector<Symbol> out;
  // A stray '}' at the top would end the scope: step over it and go on.
  for (;;) {
    std::vector<Symbol> part = r.scope(false);
    for (Symbol &s : part) out.push_back(std::move(s));
    if (!r.step_over_brace()) break;
  }
  return out;
}

}  // namespace kx::lsp
