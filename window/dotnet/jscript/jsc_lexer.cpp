#include "jsc_lexer.h"

#include <array>

#include "jsc_diagnostic.h"

namespace kx::dotnet::jsc {

namespace {

bool is_line_break(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

bool is_space(char16_t c) {
  return c == u' ' || c == u'\t' || c == 0x0B || c == 0x0C || c == 0xA0 || c == 0xFEFF ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x3000 || c == 0x1680 || c == 0x202F || c == 0x205F;
}

// Letters outside ASCII: the common scripts' blocks where every code point is a letter (the
// engine, with its full tables, takes at least these). Others are refused as invalid.
bool is_letter_beyond_ascii(char16_t c) {
  return c == 0xAA || c == 0xB5 || c == 0xBA ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x3B1 && c <= 0x3C9) ||
         (c >= 0x410 && c <= 0x44F) || (c >= 0x3041 && c <= 0x3094) ||
         (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x4E00 && c <= 0x9FA5) ||
         (c >= 0xAC00 && c <= 0xD7A3);
}

bool is_ident_start(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'$' ||
         is_letter_beyond_ascii(c);
}

bool is_ident_part(char16_t c) { return is_ident_start(c) || (c >= u'0' && c <= u'9'); }

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool is_hex(char16_t c) {
  return is_digit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Longest first, so that the first match is the longest.
constexpr std::array<std::u16string_view, 49> kPunctuators = {
    u">>>=", u"===", u"!==", u">>>", u"<<=", u">>=", u"...", u"==", u"!=", u"<=",
    u">=",   u"&&",  u"||",  u"++",  u"--",  u"+=",  u"-=",  u"*=", u"/=", u"%=",
    u"&=",   u"|=",  u"^=",  u"<<",  u">>",  u"{",   u"}",   u"(",  u")",  u"[",
    u"]",    u";",   u",",   u"<",   u">",   u"+",   u"-",   u"*",  u"/",  u"%",
    u"&",    u"|",   u"^",   u"!",   u"~",   u"?",   u":",   u"=",  u"."};

// Keywords after which an expression, and so a regular expression, may follow.
bool keyword_before_expression(std::u16string_view w) {
  static constexpr std::array<std::u16string_view, 14> k = {
      u"return", u"typeof", u"instanceof", u"in",   u"of", u"new",   u"delete",
      u"void",   u"throw",  u"case",       u"else", u"do", u"yield", u"await"};
  for (auto x : k)
    if (x == w) return true;
  return false;
}

class Lexer {
 public:
  explicit Lexer(std::u16string_view s) : src_(s) {}

  std::vector<Token> run() {
    std::vector<Token> out;
    bool newline = false;
    for (;;) {
      newline = skip_space_and_comments() || newline;
      Token t;
      t.line = line_;
      t.column = column();
      t.newline_before = newline;
      newline = false;
      if (pos_ >= src_.size()) {
        out.push_back(std::move(t));
        return out;
      }
      const char16_t c = src_[pos_];
      const size_t start = pos_;
      if (is_ident_start(c) || c == u'\\') {
        lex_identifier();
        t.kind = Tok::Ident;
      } else if (is_digit(c) || (c == u'.' && pos_ + 1 < src_.size() && is_digit(src_[pos_ + 1]))) {
        lex_number(t);
        t.kind = Tok::Number;
      } else if (c == u'"' || c == u'\'') {
        lex_string(t);
        t.kind = Tok::String;
      } else if (c == u'/' && regex_allowed(out)) {
        lex_regex(t);
        t.kind = Tok::Regex;
      } else {
        t.kind = Tok::Punct;
        bool found = false;
        for (auto p : kPunctuators) {
          if (src_.substr(pos_, p.size()) == p) {
            pos_ += p.size();
            found = true;
            break;
          }
        }
        if (!found && c == u'@') {  // conditional compilation: @if, @set, @_jscript, ...
          ++pos_;
          const size_t word = pos_;
          while (pos_ < src_.size() && is_ident_part(src_[pos_])) ++pos_;
          if (pos_ == word) fail(t.line, t.column, kExpectedAt);
          t.kind = Tok::Cc;
          t.text = std::u16string(src_.substr(word, pos_ - word));
          if (t.text == u"cc_on") cc_on_ = true;
          out.push_back(std::move(t));
          continue;
        }
        if (!found) fail(t.line, t.column, kInvalidCharacter);
      }
      t.text = std::u16string(src_.substr(start, pos_ - start));
      out.push_back(std::move(t));
    }
  }

 private:
  [[noreturn]] void fail(int line, int col, int number) {
    throw CompileError(Diagnostic{line, col, number, error_text(number)});
  }

  int column() const { return static_cast<int>(pos_ - line_start_) + 1; }

  void newline_at(size_t i) {
    // CR LF counts once.
    if (src_[i] == u'\r' && i + 1 < src_.size() && src_[i + 1] == u'\n') return;
    ++line_;
    line_start_ = i + 1;
  }

  // True when a line break was crossed.
  bool skip_space_and_comments() {
    bool newline = false;
    while (pos_ < src_.size()) {
      const char16_t c = src_[pos_];
      if (is_line_break(c)) {
        newline_at(pos_);
        ++pos_;
        newline = true;
      } else if (is_space(c)) {
        ++pos_;
      } else if (cc_comment_ && src_.substr(pos_, 3) == u"@*/") {
        pos_ += 3;  // the end of a /*@ ... @*/ block of conditional code
        cc_comment_ = false;
      } else if (c == u'/' && pos_ + 2 < src_.size() &&
                 (src_[pos_ + 1] == u'*' || src_[pos_ + 1] == u'/') && src_[pos_ + 2] == u'@' &&
                 !cc_comment_ && (cc_on_ || src_.substr(pos_ + 3, 5) == u"cc_on")) {
        // /*@ ... @*/ and //@ ...: code once conditional compilation is on.
        if (src_[pos_ + 1] == u'*') cc_comment_ = true;
        // The '@' of /*@cc_on is that of @cc_on too.
        pos_ += src_.substr(pos_ + 3, 5) == u"cc_on" ? 2 : 3;
      } else if (c == u'/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == u'/') {
        while (pos_ < src_.size() && !is_line_break(src_[pos_])) ++pos_;
      } else if (c == u'/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == u'*') {
        const int line = line_, col = column();
        pos_ += 2;
        for (;;) {
          if (pos_ + 1 >= src_.size()) fail(line, col, kUnterminatedComment);
          if (src_[pos_] == u'*' && src_[pos_ + 1] == u'/') break;
          if (is_line_break(src_[pos_])) {
            newline_at(pos_);
            newline = true;
          }
          ++pos_;
        }
        pos_ += 2;
      } else {
        break;
      }
    }
    return newline;
  }

  void lex_identifier() {
    while (pos_ < src_.size()) {
      if (src_[pos_] == u'\\') {  // a \u escape with its four hex digits, kept as written
        if (pos_ + 5 >= src_.size() || src_[pos_ + 1] != u'u')
          fail(line_, column(), kInvalidCharacter);
        char16_t code = 0;
        for (size_t k = 2; k < 6; ++k) {
          if (pos_ + k >= src_.size() || !is_hex(src_[pos_ + k]))
            fail(line_, column(), kInvalidCharacter);
          const char16_t h = src_[pos_ + k];
          code = static_cast<char16_t>(code * 16 + (h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10));
        }
        // The escaped character must itself be one a name may hold.
        if (!is_ident_part(code)) fail(line_, column(), kInvalidCharacter);
        pos_ += 6;
      } else if (is_ident_part(src_[pos_])) {
        ++pos_;
      } else {
        break;
      }
    }
  }

  void lex_number(const Token &t) {
    if (src_[pos_] == u'0' && pos_ + 1 < src_.size() && (src_[pos_ + 1] | 0x20) == u'x') {
      pos_ += 2;
      const size_t digits = pos_;
      while (pos_ < src_.size() && is_hex(src_[pos_])) ++pos_;
      if (pos_ == digits) fail(t.line, t.column, kExpectedHexDigit);
    } else if (src_[pos_] == u'0' && pos_ + 1 < src_.size() && is_digit(src_[pos_ + 1])) {
      // 0nn: a legacy octal literal, which has no fraction or exponent.
      while (pos_ < src_.size() && is_digit(src_[pos_])) ++pos_;
    } else {
      while (pos_ < src_.size() && is_digit(src_[pos_])) ++pos_;
      if (pos_ < src_.size() && src_[pos_] == u'.') {
        ++pos_;
        while (pos_ < src_.size() && is_digit(src_[pos_])) ++pos_;
      }
      if (pos_ < src_.size() && (src_[pos_] | 0x20) == u'e') {
        size_t k = pos_ + 1;
        if (k < src_.size() && (src_[k] == u'+' || src_[k] == u'-')) ++k;
        if (k < src_.size() && is_digit(src_[k])) {
          pos_ = k;
          while (pos_ < src_.size() && is_digit(src_[pos_])) ++pos_;
        }
      }
    }
    if (pos_ < src_.size() && is_ident_start(src_[pos_])) fail(line_, column(), kSyntaxError);
  }

  void lex_string(const Token &t) {
    const char16_t quote = src_[pos_++];
    for (;;) {
      if (pos_ >= src_.size() || is_line_break(src_[pos_]))
        fail(t.line, t.column, kUnterminatedString);
      const char16_t c = src_[pos_++];
      if (c == quote) return;
      if (c == u'\\' && pos_ < src_.size()) {
        // \xHH and \uHHHH need all their digits.
        const size_t digits = src_[pos_] == u'x' ? 2 : src_[pos_] == u'u' ? 4 : 0;
        for (size_t k = 1; k <= digits; ++k)
          if (pos_ + k >= src_.size() || !is_hex(src_[pos_ + k]))
            fail(line_, column(), kExpectedHexDigit);
        if (is_line_break(src_[pos_])) newline_at(pos_);  // a continued line
        if (src_[pos_] == u'\r' && pos_ + 1 < src_.size() && src_[pos_ + 1] == u'\n') {
          newline_at(pos_ + 1);
          ++pos_;
        }
        ++pos_;
      }
    }
  }

  void lex_regex(const Token &t) {
    ++pos_;
    bool in_class = false;
    for (;;) {
      if (pos_ >= src_.size() || is_line_break(src_[pos_])) fail(t.line, t.column, 1012);
      const char16_t c = src_[pos_++];
      if (c == u'\\') {
        if (pos_ < src_.size() && !is_line_break(src_[pos_])) ++pos_;
      } else if (c == u'[') {
        in_class = true;
      } else if (c == u']') {
        in_class = false;
      } else if (c == u'/' && !in_class) {
        break;
      }
    }
    while (pos_ < src_.size() && is_ident_part(src_[pos_])) ++pos_;
  }

  // A slash starts a regular expression unless the token before ends an operand.
  static bool regex_allowed(const std::vector<Token> &out) {
    if (out.empty()) return true;
    const Token &p = out.back();
    switch (p.kind) {
      case Tok::Number:
      case Tok::String:
      case Tok::Regex:
        return false;
      case Tok::Ident:
        return keyword_before_expression(p.text);
      case Tok::Punct:
        return !(p.text == u")" || p.text == u"]" || p.text == u"++" || p.text == u"--");
      default:
        return true;
    }
  }

  std::u16string_view src_;
  bool cc_on_ = false;       // @cc_on seen
  bool cc_comment_ = false;  // inside /*@ ... @*/
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::u16string_view source) { return Lexer(source).run(); }

bool is_reserved_word(std::u16string_view w) {
  static constexpr std::array<std::u16string_view, 36> k = {
      u"break",    u"case",    u"catch",  u"class",      u"const", u"continue",
      u"debugger", u"default", u"delete", u"do",         u"else",  u"enum",
      u"export",   u"extends", u"false",  u"finally",    u"for",   u"function",
      u"if",       u"import",  u"in",     u"instanceof", u"new",   u"null",
      u"return",   u"super",   u"switch", u"this",       u"throw", u"true",
      u"try",      u"typeof",  u"var",    u"void",       u"while", u"with"};
  for (auto x : k)
    if (x == w) return true;
  return false;
}

}  // namespace kx::dotnet::jsc
