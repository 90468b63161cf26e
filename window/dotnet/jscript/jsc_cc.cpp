#include "jsc_cc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "jsc_diagnostic.h"

namespace kx::dotnet::jsc {

namespace {

// ECMAScript's ToInt32: the whole part, modulo 2^32, as a signed number; 0 for NaN and the
// infinities. (A plain cast is undefined beyond the range of the target type.)
int32_t i32(double d) {
  if (!std::isfinite(d)) return 0;
  return static_cast<int32_t>(
      static_cast<uint32_t>(static_cast<int64_t>(std::fmod(std::trunc(d), 4294967296.0))));
}

// A conditional-compilation value: a number or a boolean; unknown names are NaN.
struct Value {
  double number = NAN;
  bool is_bool = false;
  bool truthy() const { return is_bool ? number != 0 : (number != 0 && !std::isnan(number)); }
};

class Preprocessor {
 public:
  explicit Preprocessor(std::vector<Token> t) : in_(std::move(t)) {
    // What the platform's compiler defines: JScript 10 for 32-bit Windows.
    vars_[u"_jscript"] = Value{1, true};
    vars_[u"_jscript_version"] = Value{10.0, false};
    vars_[u"_jscript_build"] = Value{30319, false};
    vars_[u"_microsoft"] = Value{1, true};
    vars_[u"_win32"] = Value{1, true};
    vars_[u"_x86"] = Value{1, true};
  }

  std::vector<Token> run(bool *used) {
    std::vector<Token> out;
    // Each open @if: whether its text is kept, whether a branch was taken, whether @else was seen.
    struct Frame {
      bool outer_active, taken, seen_else;
    };
    std::vector<Frame> frames;
    bool active = true;
    while (in_[pos_].kind != Tok::End) {
      const Token &t = in_[pos_];
      if (t.kind != Tok::Cc) {
        if (active) out.push_back(t);
        ++pos_;
        continue;
      }
      *used = true;
      const std::u16string word = t.text;
      ++pos_;
      if (word == u"cc_on") continue;
      if (word == u"if") {
        const bool cond = active ? condition() : (skip_condition(), false);
        frames.push_back({active, cond, false});
        active = active && cond;
      } else if (word == u"elif") {
        if (frames.empty() || frames.back().seen_else) fail(t, kSyntaxError);
        Frame &f = frames.back();
        const bool cond = f.outer_active && !f.taken ? condition() : (skip_condition(), false);
        active = f.outer_active && !f.taken && cond;
        f.taken = f.taken || cond;
      } else if (word == u"else") {
        if (frames.empty() || frames.back().seen_else) fail(t, kSyntaxError);
        Frame &f = frames.back();
        f.seen_else = true;
        active = f.outer_active && !f.taken;
        f.taken = true;
      } else if (word == u"end") {
        if (frames.empty()) fail(t, kSyntaxError);
        active = frames.back().outer_active;
        frames.pop_back();
      } else if (word == u"set") {
        if (in_[pos_].kind != Tok::Cc) fail(in_[pos_], kExpectedAt);
        const std::u16string name = in_[pos_++].text;
        if (!in_[pos_].is(u"=")) fail(in_[pos_], kExpectedAssign);
        ++pos_;
        const Value v = expression();
        if (active) vars_[name] = v;
      } else if (active) {  // a variable in code: its value
        Token v = t;
        const Value value = lookup(word);
        if (value.is_bool) {
          v.kind = Tok::Ident;
          v.text = value.number != 0 ? u"true" : u"false";
        } else if (std::isnan(value.number)) {
          v.kind = Tok::Ident;
          v.text = u"NaN";
        } else {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.17g", value.number);
          v.kind = Tok::Number;
          v.text.assign(buf, buf + std::char_traits<char>::length(buf));
          if (value.number < 0) {  // a negative value as a parenthesized expression
            Token open = t, minus = t, close = t;
            open.kind = minus.kind = close.kind = Tok::Punct;
            open.text = u"(";
            minus.text = u"-";
            close.text = u")";
            v.text = v.text.substr(1);
            out.push_back(open);
            out.push_back(minus);
            out.push_back(v);
            out.push_back(close);
            continue;
          }
        }
        out.push_back(v);
      }
    }
    if (!frames.empty()) fail(in_[pos_], kExpectedCcEnd);
    out.push_back(in_[pos_]);
    return out;
  }

 private:
  [[noreturn]] void fail(const Token &t, int number) {
    throw CompileError(Diagnostic{t.line, t.column, number, error_text(number)});
  }

  Value lookup(const std::u16string &name) const {
    auto it = vars_.find(name);
    return it == vars_.end() ? Value{} : it->second;
  }

  // ( expression ) after @if and @elif.
  bool condition() {
    if (!in_[pos_].is(u"(")) fail(in_[pos_], kExpectedLParen);
    ++pos_;
    const Value v = expression();
    if (!in_[pos_].is(u")")) fail(in_[pos_], kExpectedRParen);
    ++pos_;
    return v.truthy();
  }
  void skip_condition() {
    if (!in_[pos_].is(u"(")) fail(in_[pos_], kExpectedLParen);
    int depth = 0;
    do {
      if (in_[pos_].kind == Tok::End) fail(in_[pos_], kExpectedRParen);
      if (in_[pos_].is(u"(")) ++depth;
      if (in_[pos_].is(u")")) --depth;
      ++pos_;
    } while (depth > 0);
  }

  // Operators by precedence, lowest first; each level a list.
  Value expression(int level = 0) {
    static const std::vector<std::vector<std::u16string_view>> ops = {
        {u"||"},
        {u"&&"},
        {u"|"},
        {u"^"},
        {u"&"},
        {u"==", u"!=", u"===", u"!=="},
        {u"<", u">", u"<=", u">="},
        {u"<<", u">>", u">>>"},
        {u"+", u"-"},
        {u"*", u"/", u"%"}};
    if (level == static_cast<int>(ops.size())) return unary();
    Value left = expression(level + 1);
    for (;;) {
      const Token &t = in_[pos_];
      std::u16string_view op;
      for (auto o : ops[level])
        if (t.kind == Tok::Punct && t.text == o) op = o;
      if (op.empty()) return left;
      ++pos_;
      const Value right = expression(level + 1);
      left = apply(op, left, right);
    }
  }

  static Value apply(std::u16string_view op, Value a, Value b) {
    const double x = a.number, y = b.number;
    if (op == u"||") return a.truthy() ? a : b;
    if (op == u"&&") return a.truthy() ? b : a;
    if (op == u"==" || op == u"===") return Value{x == y ? 1.0 : 0.0, true};
    if (op == u"!=" || op == u"!==") return Value{x != y ? 1.0 : 0.0, true};
    if (op == u"<") return Value{x < y ? 1.0 : 0.0, true};
    if (op == u">") return Value{x > y ? 1.0 : 0.0, true};
    if (op == u"<=") return Value{x <= y ? 1.0 : 0.0, true};
    if (op == u">=") return Value{x >= y ? 1.0 : 0.0, true};
    if (op == u"+") return Value{x + y, false};
    if (op == u"-") return Value{x - y, false};
    if (op == u"*") return Value{x * y, false};
    if (op == u"/") return Value{x / y, false};
    if (op == u"%") return Value{std::fmod(x, y), false};
    if (op == u"|") return Value{static_cast<double>(i32(x) | i32(y)), false};
    if (op == u"&") return Value{static_cast<double>(i32(x) & i32(y)), false};
    if (op == u"^") return Value{static_cast<double>(i32(x) ^ i32(y)), false};
    const int s = i32(y) & 31;
    if (op == u"<<")
      return Value{static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(i32(x)) << s)),
                   false};
    if (op == u">>") return Value{static_cast<double>(i32(x) >> s), false};
    return Value{static_cast<double>(static_cast<uint32_t>(i32(x)) >> s), false};
  }

  Value unary() {
    const Token &t = in_[pos_];
    if (t.is(u"!")) {
      ++pos_;
      return Value{unary().truthy() ? 0.0 : 1.0, true};
    }
    if (t.is(u"-")) {
      ++pos_;
      return Value{-unary().number, false};
    }
    if (t.is(u"+")) {
      ++pos_;
      return Value{unary().number, false};
    }
    if (t.is(u"~")) {
      ++pos_;
      const double d = unary().number;
      return Value{static_cast<double>(~i32(d)), false};
    }
    if (t.is(u"(")) {
      ++pos_;
      const Value v = expression();
      if (!in_[pos_].is(u")")) fail(in_[pos_], kExpectedRParen);
      ++pos_;
      return v;
    }
    if (t.kind == Tok::Cc) {
      ++pos_;
      return lookup(t.text);
    }
    if (t.kind == Tok::Number) {
      ++pos_;
      const std::string n(t.text.begin(), t.text.end());
      return Value{std::strtod(n.c_str(), nullptr), false};
    }
    if (t.is(u"true") || t.is(u"false")) {
      ++pos_;
      return Value{t.text == u"true" ? 1.0 : 0.0, true};
    }
    fail(t, kExpectedConstant);
  }

  std::vector<Token> in_;
  size_t pos_ = 0;
  std::map<std::u16string, Value> vars_;
};

}  // namespace

std::vector<Token> preprocess(std::vector<Token> tokens, bool *used) {
  *used = false;
  bool any = false;
  for (const Token &t : tokens) any = any || t.kind == Tok::Cc;
  if (!any) return tokens;
  return Preprocessor(std::move(tokens)).run(used);
}

}  // namespace kx::dotnet::jsc
