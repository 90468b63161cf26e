#include "repl/repl_input.h"

#include <algorithm>
#include <vector>

namespace kx::host {
namespace {

bool ident_start(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool ident_char(char c) { return ident_start(c) || (c >= '0' && c <= '9'); }

struct Token {
  enum Kind { Ident, Number, String, Punct } kind;
  std::string text;
  size_t end = 0;  // offset just past it in the input
};

// Splits text into tokens, skipping blanks and comments. `open` tells whether a string or a
// block comment was still open at the end.
std::vector<Token> tokenize(std::string_view s, bool *open = nullptr) {
  std::vector<Token> out;
  bool unterminated = false;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      while (i < n && s[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      const size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) {
        unterminated = true;
        i = n;
      } else {
        i = end + 2;
      }
    } else if (s.substr(i, 3) == "\"\"\"") {  // a heredoc string runs over lines
      const size_t end = s.find("\"\"\"", i + 3);
      if (end == std::string_view::npos) {
        unterminated = true;
        i = n;
      } else {
        out.push_back({Token::String, std::string(s.substr(i, end + 3 - i)), end + 3});
        i = end + 3;
      }
    } else if (c == '"' || c == '\'') {
      size_t j = i + 1;
      while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      if (j >= n) {
        unterminated = true;
        j = n;
      }
      out.push_back({Token::String, std::string(s.substr(i, j + 1 - i)), std::min(j + 1, n)});
      i = j + 1;
    } else if (ident_start(c)) {
      size_t j = i;
      while (j < n && ident_char(s[j])) ++j;
      out.push_back({Token::Ident, std::string(s.substr(i, j - i)), j});
      i = j;
    } else if (c >= '0' && c <= '9') {
      size_t j = i;
      while (j < n && (ident_char(s[j]) || s[j] == '.')) ++j;
      out.push_back({Token::Number, std::string(s.substr(i, j - i)), j});
      i = j;
    } else if (c == ':' && i + 1 < n && s[i + 1] == ':') {
      out.push_back({Token::Punct, "::", i + 2});
      i += 2;
    } else {
      out.push_back({Token::Punct, std::string(1, c), i + 1});
      ++i;
    }
  }
  if (open) *open = unterminated;
  return out;
}

bool is(const std::vector<Token> &t, size_t i, const char *text) {
  return i < t.size() && t[i].text == text;
}

bool one_of(const std::string &word, std::initializer_list<const char *> words) {
  for (const char *w : words)
    if (word == w) return true;
  return false;
}

// Index just past the bracket that closes the one at i, or t.size() when it is not closed.
size_t past_match(const std::vector<Token> &t, size_t i) {
  const std::string open = t[i].text;
  const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "{" ? "}" : ">";
  int depth = 0;
  for (size_t j = i; j < t.size(); ++j) {
    if (t[j].text == open) ++depth;
    if (t[j].text == close && --depth == 0) return j + 1;
    if (open == "<" && (t[j].text == ";" || t[j].text == "{" || t[j].text == "(")) break;
  }
  return t.size();
}

// Index past a type at i (const, scope, template arguments, handles, references, arrays), or i
// when there is no type there.
size_t past_type(const std::vector<Token> &t, size_t i) {
  size_t j = i;
  if (is(t, j, "const")) ++j;
  if (is(t, j, "::")) ++j;
  if (j >= t.size() || t[j].kind != Token::Ident) return i;
  ++j;
  while (is(t, j, "::") && j + 1 < t.size() && t[j + 1].kind == Token::Ident) j += 2;
  if (is(t, j, "<")) {
    j = past_match(t, j);
    if (j >= t.size()) return i;
  }
  for (;;) {
    if (is(t, j, "@") || is(t, j, "&")) {
      ++j;
      if (is(t, j, "const")) ++j;
    } else if (is(t, j, "[") && is(t, j + 1, "]")) {
      j += 2;
    } else {
      break;
    }
  }
  return j;
}

}  // namespace

bool input_complete(std::string_view text) {
  bool open = false;
  const std::vector<Token> tokens = tokenize(text, &open);
  if (open) return false;
  int depth = 0;
  for (const Token &tok : tokens) {
    if (tok.kind != Token::Punct) continue;
    if (tok.text == "(" || tok.text == "[" || tok.text == "{") ++depth;
    if (tok.text == ")" || tok.text == "]" || tok.text == "}") {
      if (--depth < 0) return true;
    }
  }
  if (depth != 0) return false;
  // A statement whose body is still to come: "for (...)", "if (...)", "else", "do".
  if (tokens.empty()) return true;
  const std::string &last = tokens.back().text;
  if (last == "else" || last == "do") return false;
  if (last != ")") return true;
  int close = 0;
  for (size_t i = tokens.size(); i-- > 0;) {
    if (tokens[i].text == ")") ++close;
    if (tokens[i].text == "(" && --close == 0)
      return !(i > 0 && one_of(tokens[i - 1].text, {"if", "for", "while", "switch"}));
  }
  return true;
}

InputShape classify_input(std::string_view text) {
  const std::vector<Token> t = tokenize(text);
  InputShape shape;
  if (t.empty()) return shape;
  const std::string &first = t[0].text;
  if (t[0].kind == Token::Ident &&
      one_of(first, {"class", "interface", "enum", "funcdef", "typedef", "namespace", "import",
                     "mixin", "shared", "external", "abstract", "final"})) {
    shape.kind = InputKind::Declaration;
    // The name follows the keyword (the last identifier before a brace, a colon or the end).
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i].text == "{" || t[i].text == ":" || t[i].text == ";" || t[i].text == "(") break;
      if (t[i].kind == Token::Ident &&
          !one_of(t[i].text, {"class", "interface", "enum", "shared", "external", "abstract",
                              "final", "mixin"}))
        shape.name = t[i].text;
    }
    return shape;
  }
  shape.kind = InputKind::Statement;
  if (t[0].kind != Token::Ident ||
      one_of(first, {"if",       "for",  "while", "do",   "switch",  "return",   "break",
                     "continue", "try",  "else",  "case", "default", "not",      "true",
                     "false",    "null", "cast",  "this", "super",   "function", "throw"}))
    return shape;
  const size_t name_at = past_type(t, 0);
  if (name_at == 0 || name_at >= t.size() || t[name_at].kind != Token::Ident) return shape;
  size_t j = name_at + 1;
  if (is(t, j, "(")) {
    j = past_match(t, j);
    while (j < t.size() && t[j].kind == Token::Ident) ++j;  // const, override, final, property
    if (is(t, j, "{")) {
      size_t end = past_match(t, j);
      while (is(t, end, ";")) ++end;
      if (end == t.size()) {
        shape.kind = InputKind::Function;
        shape.name = t[name_at].text;
        return shape;
      }
      return shape;
    }
  } else if (j < t.size() && !is(t, j, "=") && !is(t, j, ";") && !is(t, j, ",")) {
    return shape;
  }
  shape.kind = InputKind::Variable;
  shape.name = t[name_at].text;
  return shape;
}

std::vector<std::string> split_variable_list(std::string_view text) {
  const std::vector<Token> t = tokenize(text);
  const size_t name_at = past_type(t, 0);
  if (name_at == 0 || name_at >= t.size()) return {std::string(text)};
  const size_t type_end = t[name_at - 1].end;
  const auto start_of = [&](size_t i) { return t[i].end - t[i].text.size(); };
  // The variables' texts: from a name to the comma or semicolon that ends it.
  std::vector<std::pair<size_t, size_t>> parts;
  size_t from = start_of(name_at);
  int depth = 0;
  for (size_t i = name_at; i < t.size(); ++i) {
    const std::string &x = t[i].text;
    if (t[i].kind != Token::Punct) continue;
    if (x == "(" || x == "[" || x == "{") ++depth;
    if (x == ")" || x == "]" || x == "}") --depth;
    if (depth != 0 || (x != "," && x != ";")) continue;
    parts.emplace_back(from, start_of(i));
    if (x == ";") break;
    from = i + 1 < t.size() ? start_of(i + 1) : text.size();
  }
  if (parts.size() < 2) return {std::string(text)};
  std::vector<std::string> out;
  for (const auto &[begin, end] : parts) {
    std::string piece(text.substr(0, type_end));
    for (size_t k = type_end; k < begin; ++k) piece += text[k] == '\n' ? '\n' : ' ';
    piece += std::string(text.substr(begin, end - begin)) + ";";
    out.push_back(std::move(piece));
  }
  return out;
}

size_t first_unit_end(std::string_view text) {
  const std::vector<Token> t = tokenize(text);
  int depth = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const std::string &x = t[i].text;
    if (t[i].kind != Token::Punct) continue;
    if (x == "(" || x == "[" || x == "{") ++depth;
    bool end = depth == 0 && x == ";";
    if (x == ")" || x == "]" || x == "}") end = --depth == 0 && x == "}";
    if (depth < 0) return std::string_view::npos;
    if (!end) continue;
    if (x == "}" && is(t, i + 1, ";")) ++i;  // the semicolon after a brace belongs to it
    if (i + 1 >= t.size()) return std::string_view::npos;
    return t[i].end;
  }
  return std::string_view::npos;
}

std::string first_token(std::string_view text) {
  const std::vector<Token> t = tokenize(text);
  return t.empty() ? "" : t.front().text;
}

std::string last_token(std::string_view text) {
  const std::vector<Token> t = tokenize(text);
  return t.empty() ? "" : t.back().text;
}

std::string strip_trailing_semicolons(std::string_view text) {
  // Cut at the end of the last token that is not a semicolon.
  size_t end = text.size();
  for (;;) {
    const std::vector<Token> t = tokenize(text.substr(0, end));
    if (t.empty() || t.back().text != ";") break;
    end = text.substr(0, end).rfind(';');
  }
  std::string out(text.substr(0, end));
  while (!out.empty() &&
         (out.back() == ' ' || out.back() == '\t' || out.back() == '\n' || out.back() == '\r'))
    out.pop_back();
  return out;
}

size_t word_start(std::string_view line, size_t cursor) {
  size_t i = cursor < line.size() ? cursor : line.size();
  while (i > 0 && ident_char(line[i - 1])) --i;
  return i;
}

}  // namespace kx::host
