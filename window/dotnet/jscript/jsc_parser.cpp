#include "jsc_parser.h"

#include <array>

#include "jsc_cc.h"
#include "jsc_diagnostic.h"
#include "jsc_lexer.h"

namespace kx::dotnet::jsc {

namespace {

constexpr std::array<std::u16string_view, 10> kModifiers = {
    u"public",   u"private", u"protected", u"internal", u"static",
    u"abstract", u"final",   u"override",  u"hide",     u"expando"};

uint32_t modifier_bit(std::u16string_view w) {
  for (size_t i = 0; i < kModifiers.size(); ++i)
    if (kModifiers[i] == w) return 1u << i;
  return 0;
}

bool starts_declaration(const Token &t) {
  return t.kind == Tok::Ident &&
         (t.text == u"class" || t.text == u"function" || t.text == u"var" || t.text == u"const" ||
          t.text == u"interface" || t.text == u"enum" || modifier_bit(t.text) != 0);
}

// Binary operators by precedence, lowest first.
int binary_precedence(const Token &t, bool no_in) {
  if (t.kind == Tok::Ident) {
    if (t.text == u"instanceof") return 7;
    if (t.text == u"in") return no_in ? 0 : 7;
    return 0;
  }
  if (t.kind != Tok::Punct) return 0;
  const std::u16string &s = t.text;
  if (s == u"||") return 1;
  if (s == u"&&") return 2;
  if (s == u"|") return 3;
  if (s == u"^") return 4;
  if (s == u"&") return 5;
  if (s == u"==" || s == u"!=" || s == u"===" || s == u"!==") return 6;
  if (s == u"<" || s == u">" || s == u"<=" || s == u">=") return 7;
  if (s == u"<<" || s == u">>" || s == u">>>") return 8;
  if (s == u"+" || s == u"-") return 9;
  if (s == u"*" || s == u"/" || s == u"%") return 10;
  return 0;
}

bool is_assign_op(const Token &t) {
  if (t.kind != Tok::Punct) return false;
  static constexpr std::array<std::u16string_view, 12> ops = {
      u"=", u"+=", u"-=", u"*=", u"/=", u"%=", u"<<=", u">>=", u">>>=", u"&=", u"|=", u"^="};
  for (auto o : ops)
    if (t.text == o) return true;
  return false;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> toks) : t_(std::move(toks)) {}

  ParseResult run() {
    auto prog = node(N::Program);
    while (cur().kind != Tok::End) prog->kids.push_back(statement(true));
    return ParseResult{std::move(prog), extended_};
  }

 private:
  // --- tokens ---------------------------------------------------------------------------
  const Token &cur() const { return t_[pos_]; }
  const Token &peek(size_t n = 1) const {
    return t_[pos_ + n < t_.size() ? pos_ + n : t_.size() - 1];
  }
  Token take() {
    Token t = t_[pos_];
    if (pos_ + 1 < t_.size()) ++pos_;
    return t;
  }
  bool at(std::u16string_view p) const { return cur().is(p); }
  bool accept(std::u16string_view p) {
    if (!at(p)) return false;
    take();
    return true;
  }
  [[noreturn]] void fail(int number, const Token *at = nullptr) {
    const Token &t = at ? *at : cur();
    throw CompileError(Diagnostic{t.line, t.column, number, error_text(number)});
  }
  void expect(std::u16string_view p, int number) {
    if (!accept(p)) fail(number);
  }
  NodePtr node(N k) const { return std::make_unique<Node>(k, cur().line, cur().column); }
  NodePtr node(N k, const Token &at) const { return std::make_unique<Node>(k, at.line, at.column); }

  std::u16string identifier() {
    if (cur().kind != Tok::Ident || is_reserved_word(cur().text)) fail(kExpectedIdentifier);
    return take().text;
  }

  // Dotted name: A.B.C
  std::u16string dotted_name() {
    std::u16string s = identifier();
    while (at(u".") && peek().kind == Tok::Ident) {
      take();
      s += u"." + take().text;
    }
    return s;
  }

  void semicolon() {
    if (accept(u";")) return;
    if (at(u"}") || cur().kind == Tok::End || cur().newline_before) return;
    fail(kExpectedSemicolon);
  }

  // ": Type" where allowed; returns the type text or empty.
  std::u16string optional_type() {
    if (!at(u":")) return {};
    take();
    extended_ = true;
    std::u16string s = dotted_name();
    while (at(u"[")) {
      take();
      s += u"[";
      while (accept(u",")) s += u",";
      expect(u"]", kExpectedRBracket);
      s += u"]";
    }
    return s;
  }

  // Modifiers before a declaration: only words followed by another modifier or a declaring
  // keyword count, so that ECMAScript code may still use them as names.
  uint32_t modifiers() {
    uint32_t m = 0;
    while (cur().kind == Tok::Ident && modifier_bit(cur().text) && !peek().newline_before &&
           starts_declaration(peek())) {
      m |= modifier_bit(take().text);
      extended_ = true;
    }
    return m;
  }

  // --- statements -----------------------------------------------------------------------
  NodePtr statement(bool top = false) {
    const Token &t = cur();
    if (t.kind == Tok::Punct) {
      if (t.text == u"{") return block();
      if (t.text == u";") {
        auto n = node(N::Empty);
        take();
        return n;
      }
    }
    if (t.kind == Tok::Ident) {
      const std::u16string &w = t.text;
      if (modifier_bit(w) && !peek().newline_before && starts_declaration(peek())) {
        const Token start = cur();
        const uint32_t m = modifiers();
        return declaration_after_modifiers(start, m, top);
      }
      if (w == u"class" || w == u"interface") {
        const Token start = cur();
        return declaration_after_modifiers(start, 0, top);
      }
      if (w == u"enum" && peek().kind == Tok::Ident) return enum_decl(0);
      if (w == u"package" && peek().kind == Tok::Ident && !peek().newline_before && top)
        return package_decl();
      if (w == u"import" && peek().kind == Tok::Ident && !peek().newline_before) {
        extended_ = true;
        auto n = node(N::Import);
        take();
        n->name = dotted_name();
        semicolon();
        return n;
      }
      if (w == u"function") return function(N::Function, 0, false);
      if (w == u"var" || w == u"const") {
        auto n = var_list(false);
        semicolon();
        return n;
      }
      if (w == u"if") return if_statement();
      if (w == u"for") return for_statement();
      if (w == u"while") {
        auto n = node(N::While);
        take();
        n->kids.push_back(paren_expression());
        n->kids.push_back(loop_body());
        return n;
      }
      if (w == u"do") {
        auto n = node(N::DoWhile);
        take();
        n->kids.push_back(loop_body());
        if (!accept(u"while")) fail(kExpectedWhile);
        n->kids.push_back(paren_expression());
        accept(u";");  // optional after do-while
        return n;
      }
      if (w == u"return") {
        if (function_depth_ == 0) fail(kReturnOutsideFunction);
        auto n = node(N::Return);
        take();
        if (!at(u";") && !at(u"}") && cur().kind != Tok::End && !cur().newline_before)
          n->kids.push_back(expression());
        semicolon();
        return n;
      }
      if (w == u"break" || w == u"continue") return jump(w == u"break");
      if (w == u"throw") {
        auto n = node(N::Throw);
        take();
        if (cur().newline_before || at(u";") || at(u"}")) fail(kThrowNeedsExpression);
        n->kids.push_back(expression());
        semicolon();
        return n;
      }
      if (w == u"try") return try_statement();
      if (w == u"switch") return switch_statement();
      if (w == u"with") {
        auto n = node(N::With);
        take();
        n->kids.push_back(paren_expression());
        n->kids.push_back(statement());
        return n;
      }
      if (w == u"debugger") {
        auto n = node(N::Debugger);
        take();
        semicolon();
        return n;
      }
      if (!is_reserved_word(w) && peek().is(u":")) {  // label
        auto n = node(N::Label);
        n->name = take().text;
        take();
        for (const auto &l : labels_)
          if (l.name == n->name) fail(kLabelRedefined);
        const bool loop = cur().is(u"for") || cur().is(u"while") || cur().is(u"do");
        labels_.push_back({n->name, loop});
        n->kids.push_back(statement());
        labels_.pop_back();
        return n;
      }
    }
    auto n = node(N::ExprStmt);
    n->kids.push_back(expression());
    semicolon();
    return n;
  }

  NodePtr declaration_after_modifiers(const Token &start, uint32_t m, bool top) {
    const std::u16string &w = cur().text;
    if (w == u"class" || w == u"interface") {
      if (!top) fail(kSyntaxError);
      return class_decl(start, m, w == u"interface");
    }
    if (w == u"enum") return enum_decl(m);
    if (w == u"function") return function(N::Function, m, false);
    auto n = var_list(false);
    n->mods = m;
    semicolon();
    return n;
  }

  NodePtr block() {
    auto n = node(N::Block);
    expect(u"{", kExpectedLBrace);
    while (!at(u"}")) {
      if (cur().kind == Tok::End) fail(kExpectedRBrace);
      n->kids.push_back(statement());
    }
    take();
    return n;
  }

  NodePtr paren_expression() {
    expect(u"(", kExpectedLParen);
    auto e = expression();
    expect(u")", kExpectedRParen);
    return e;
  }

  NodePtr loop_body() {
    ++loop_depth_;
    auto s = statement();
    --loop_depth_;
    return s;
  }

  NodePtr jump(bool is_break) {
    auto n = node(is_break ? N::Break : N::Continue);
    const Token kw = take();
    if (cur().kind == Tok::Ident && !cur().newline_before && !is_reserved_word(cur().text)) {
      n->name = cur().text;
      bool found = false;
      for (const auto &l : labels_)
        if (l.name == n->name && (is_break || l.loop)) found = true;
      if (!found) fail(kLabelNotFound);
      take();
    } else if (is_break ? (loop_depth_ == 0 && switch_depth_ == 0) : loop_depth_ == 0) {
      fail(is_break ? kBreakOutsideLoop : kContinueOutsideLoop, &kw);
    }
    semicolon();
    return n;
  }

  NodePtr var_list(bool no_in) {
    auto n = node(N::Var);
    n->name = take().text;  // var or const
    for (;;) {
      auto d = node(N::VarDecl);
      d->name = identifier();
      d->type = optional_type();
      if (accept(u"=")) d->kids.push_back(assignment(no_in));
      n->kids.push_back(std::move(d));
      if (!accept(u",")) break;
    }
    return n;
  }

  NodePtr if_statement() {
    auto n = node(N::If);
    take();
    n->kids.push_back(paren_expression());
    n->kids.push_back(statement());
    if (accept(u"else")) n->kids.push_back(statement());
    return n;
  }

  NodePtr for_statement() {
    const Token kw = take();
    expect(u"(", kExpectedLParen);
    NodePtr init;
    if (at(u";")) {
      init = node(N::Empty);
    } else if (at(u"var") || at(u"const")) {
      init = var_list(true);
    } else {
      init = expression(true);
    }
    if (accept(u"in")) {
      auto n = node(N::ForIn, kw);
      n->kids.push_back(std::move(init));
      n->kids.push_back(expression());
      expect(u")", kExpectedRParen);
      n->kids.push_back(loop_body());
      return n;
    }
    auto n = node(N::For, kw);
    n->kids.push_back(std::move(init));
    expect(u";", kExpectedSemicolon);
    n->kids.push_back(at(u";") ? node(N::Empty) : expression());
    expect(u";", kExpectedSemicolon);
    n->kids.push_back(at(u")") ? node(N::Empty) : expression());
    expect(u")", kExpectedRParen);
    n->kids.push_back(loop_body());
    return n;
  }

  NodePtr try_statement() {
    auto n = node(N::Try);
    take();
    n->kids.push_back(block());
    if (accept(u"catch")) {
      expect(u"(", kExpectedLParen);
      n->name = identifier();
      n->type = optional_type();
      expect(u")", kExpectedRParen);
      n->kids.push_back(block());
    } else {
      n->kids.push_back(node(N::Empty));
    }
    if (accept(u"finally")) {
      n->kids.push_back(block());
    } else {
      if (n->kids[1]->kind == N::Empty) fail(kExpectedCatch);
      n->kids.push_back(node(N::Empty));
    }
    return n;
  }

  NodePtr switch_statement() {
    auto n = node(N::Switch);
    take();
    n->kids.push_back(paren_expression());
    expect(u"{", kExpectedLBrace);
    bool seen_default = false;
    ++switch_depth_;
    while (!accept(u"}")) {
      auto c = node(N::Case);
      if (accept(u"case")) {
        c->kids.push_back(expression());
      } else if (at(u"default")) {
        if (seen_default) fail(kDuplicateDefault);
        seen_default = true;
        take();
        c->name = u"default";
        c->kids.push_back(node(N::Empty));
      } else {
        fail(cur().kind == Tok::End ? kExpectedRBrace : kSyntaxError);
      }
      expect(u":", kExpectedColon);
      while (!at(u"case") && !at(u"default") && !at(u"}")) {
        if (cur().kind == Tok::End) fail(kExpectedRBrace);
        c->kids.push_back(statement());
      }
      n->kids.push_back(std::move(c));
    }
    --switch_depth_;
    return n;
  }

  // function name(params) : type { body }; kind FuncExpr allows no name. Without a body
  // (allowed only in classes and interfaces) the node has only its Params.
  NodePtr function(N kind, uint32_t mods, bool member) {
    auto n = node(kind);
    n->mods = mods;
    take();  // function
    if (member && (at(u"get") || at(u"set")) && peek().kind == Tok::Ident) {
      n->accessor = take().text;
      extended_ = true;
    }
    if (cur().kind == Tok::Ident) {
      n->name = identifier();
    } else if (kind == N::Function) {
      fail(kExpectedIdentifier);
    }
    expect(u"(", kExpectedLParen);
    auto params = node(N::Params);
    if (!at(u")")) {
      for (;;) {
        auto p = node(N::Param);
        if (accept(u"...")) {
          p->rest = true;
          extended_ = true;
        }
        p->name = identifier();
        p->type = optional_type();
        params->kids.push_back(std::move(p));
        if (!accept(u",")) break;
      }
    }
    expect(u")", kExpectedRParen);
    n->type = optional_type();
    n->kids.push_back(std::move(params));
    if (member && at(u";")) {
      take();
      return n;
    }
    // A body resets the loop and label context.
    auto saved_labels = std::move(labels_);
    labels_.clear();
    const int loops = loop_depth_, switches = switch_depth_;
    loop_depth_ = switch_depth_ = 0;
    ++function_depth_;
    n->kids.push_back(block());
    --function_depth_;
    loop_depth_ = loops;
    switch_depth_ = switches;
    labels_ = std::move(saved_labels);
    return n;
  }

  NodePtr package_decl() {
    extended_ = true;
    auto n = node(N::Package);
    take();
    n->name = dotted_name();
    expect(u"{", kExpectedLBrace);
    while (!accept(u"}")) {
      if (cur().kind == Tok::End) fail(kExpectedRBrace);
      const Token start = cur();
      const uint32_t m = modifiers();
      if (at(u"class") || at(u"interface")) {
        n->kids.push_back(class_decl(start, m, at(u"interface")));
      } else if (at(u"enum")) {
        n->kids.push_back(enum_decl(m));
      } else if (at(u"import")) {
        n->kids.push_back(statement(true));
      } else if (at(u";")) {
        take();
      } else {
        fail(kSyntaxError);
      }
    }
    return n;
  }

  NodePtr class_decl(const Token &start, uint32_t mods, bool is_interface) {
    extended_ = true;
    auto n = node(is_interface ? N::Interface : N::Class, start);
    n->mods = mods;
    take();  // class / interface
    n->name = identifier();
    if (accept(u"extends")) {
      if (is_interface) {
        do n->extra.push_back(dotted_name());
        while (accept(u","));
      } else {
        n->base = dotted_name();
      }
    }
    if (!is_interface && accept(u"implements")) {
      do n->extra.push_back(dotted_name());
      while (accept(u","));
    }
    expect(u"{", kExpectedLBrace);
    while (!accept(u"}")) {
      if (cur().kind == Tok::End) fail(kExpectedRBrace);
      if (accept(u";")) continue;
      const uint32_t m = modifiers();
      // static Name { ... }: the class's static initializer.
      if ((m & kStatic) == 0 && at(u"static") && peek().is(n->name) && peek(2).is(u"{")) {
        auto s = node(N::StaticInit);
        take();
        take();
        ++function_depth_;
        s->kids.push_back(block());
        --function_depth_;
        n->kids.push_back(std::move(s));
        continue;
      }
      if ((m & kStatic) && at(n->name) && peek().is(u"{")) {
        auto s = node(N::StaticInit);
        take();
        ++function_depth_;
        s->kids.push_back(block());
        --function_depth_;
        n->kids.push_back(std::move(s));
        continue;
      }
      if (at(u"function")) {
        n->kids.push_back(function(N::Function, m, true));
      } else if (at(u"var") || at(u"const")) {
        auto v = var_list(false);
        v->mods = m;
        semicolon();
        n->kids.push_back(std::move(v));
      } else if (at(u"class") || at(u"interface") || at(u"enum")) {
        fail(kSyntaxError);  // nested types are not taken
      } else {
        fail(kSyntaxError);
      }
    }
    return n;
  }

  NodePtr enum_decl(uint32_t mods) {
    extended_ = true;
    auto n = node(N::Enum);
    n->mods = mods;
    take();
    n->name = identifier();
    n->type = optional_type();
    expect(u"{", kExpectedLBrace);
    while (!at(u"}")) {
      auto m = node(N::EnumMember);
      m->name = identifier();
      if (accept(u"=")) m->kids.push_back(assignment(false));
      n->kids.push_back(std::move(m));
      if (!accept(u",")) break;
    }
    expect(u"}", kExpectedRBrace);
    return n;
  }

  // --- expressions ----------------------------------------------------------------------
  NodePtr expression(bool no_in = false) {
    auto e = assignment(no_in);
    while (at(u",")) {
      auto c = node(N::Comma);
      take();
      c->kids.push_back(std::move(e));
      c->kids.push_back(assignment(no_in));
      e = std::move(c);
    }
    return e;
  }

  NodePtr assignment(bool no_in) {
    auto left = conditional(no_in);
    if (is_assign_op(cur())) {
      if (!is_target(*left)) fail(kSyntaxError);
      auto a = node(N::Assign);
      a->name = take().text;
      a->kids.push_back(std::move(left));
      a->kids.push_back(assignment(no_in));
      return a;
    }
    return left;
  }

  static bool is_target(const Node &n) {
    return n.kind == N::Ident || n.kind == N::Dot || n.kind == N::Index || n.kind == N::Call;
  }

  NodePtr conditional(bool no_in) {
    auto test = binary(1, no_in);
    if (!at(u"?")) return test;
    auto c = node(N::Cond);
    take();
    c->kids.push_back(std::move(test));
    c->kids.push_back(assignment(false));
    expect(u":", kExpectedColon);
    c->kids.push_back(assignment(no_in));
    return c;
  }

  NodePtr binary(int min_prec, bool no_in) {
    auto left = unary();
    for (;;) {
      const int p = binary_precedence(cur(), no_in);
      if (p == 0 || p < min_prec) return left;
      auto b = node(N::Binary);
      b->name = take().text;
      b->kids.push_back(std::move(left));
      b->kids.push_back(binary(p + 1, no_in));
      left = std::move(b);
    }
  }

  NodePtr unary() {
    const Token &t = cur();
    if ((t.kind == Tok::Punct &&
         (t.text == u"!" || t.text == u"~" || t.text == u"+" || t.text == u"-")) ||
        (t.kind == Tok::Ident &&
         (t.text == u"typeof" || t.text == u"void" || t.text == u"delete"))) {
      auto u = node(N::Unary);
      u->name = take().text;
      u->kids.push_back(unary());
      return u;
    }
    if (t.is(u"++") || t.is(u"--")) {
      auto u = node(N::Update);
      u->name = take().text;
      u->prefix = true;
      u->kids.push_back(unary());
      if (!is_target(*u->kids[0])) fail(kSyntaxError);
      return u;
    }
    auto e = postfix_call(primary_or_new());
    if ((at(u"++") || at(u"--")) && !cur().newline_before) {
      if (!is_target(*e)) fail(kSyntaxError);
      auto u = node(N::Update);
      u->name = take().text;
      u->kids.push_back(std::move(e));
      return u;
    }
    return e;
  }

  // new with or without arguments, then member accesses.
  NodePtr primary_or_new() {
    if (at(u"new")) {
      auto n = node(N::New);
      take();
      auto callee = member_only(primary_or_new());
      n->kids.push_back(std::move(callee));
      if (at(u"(")) arguments(*n);
      return n;
    }
    return primary();
  }

  NodePtr member_only(NodePtr e) {
    for (;;) {
      if (at(u".")) {
        e = dot(std::move(e));
      } else if (at(u"[")) {
        e = index(std::move(e));
      } else {
        return e;
      }
    }
  }

  NodePtr postfix_call(NodePtr e) {
    for (;;) {
      if (at(u".")) {
        e = dot(std::move(e));
      } else if (at(u"[")) {
        e = index(std::move(e));
      } else if (at(u"(")) {
        auto c = node(N::Call);
        c->kids.push_back(std::move(e));
        arguments(*c);
        e = std::move(c);
      } else {
        return e;
      }
    }
  }

  NodePtr dot(NodePtr obj) {
    auto d = node(N::Dot);
    take();
    if (cur().kind != Tok::Ident) fail(kExpectedIdentifier);
    d->name = take().text;  // reserved words allowed as member names
    d->kids.push_back(std::move(obj));
    return d;
  }

  NodePtr index(NodePtr obj) {
    auto d = node(N::Index);
    take();
    d->kids.push_back(std::move(obj));
    if (at(u"]")) {  // T[] in an expression: a type
      extended_ = true;
    } else {
      d->kids.push_back(assignment(false));
      while (accept(u",")) {  // [i, j] of a rectangular array
        extended_ = true;
        d->kids.push_back(assignment(false));
      }
    }
    expect(u"]", kExpectedRBracket);
    return d;
  }

  void arguments(Node &call) {
    expect(u"(", kExpectedLParen);
    if (!at(u")")) {
      for (;;) {
        call.kids.push_back(assignment(false));
        if (!accept(u",")) break;
      }
    }
    expect(u")", kExpectedRParen);
  }

  NodePtr primary() {
    const Token &t = cur();
    switch (t.kind) {
      case Tok::Number: {
        auto n = node(N::Number);
        n->name = take().text;
        return n;
      }
      case Tok::String: {
        auto n = node(N::String);
        n->name = take().text;
        return n;
      }
      case Tok::Regex: {
        auto n = node(N::Regex);
        n->name = take().text;
        return n;
      }
      case Tok::Ident: {
        if (t.text == u"function") return function(N::FuncExpr, 0, false);
        N k = N::Ident;
        if (t.text == u"this")
          k = N::This;
        else if (t.text == u"null")
          k = N::Null;
        else if (t.text == u"true")
          k = N::True;
        else if (t.text == u"false")
          k = N::False;
        else if (t.text == u"super") {
          k = N::Super;
          extended_ = true;
        } else if (is_reserved_word(t.text)) {
          fail(kSyntaxError);
        }
        auto n = node(k);
        n->name = take().text;
        return n;
      }
      case Tok::Punct:
        if (t.text == u"(") {
          take();
          auto e = expression();
          expect(u")", kExpectedRParen);
          return e;
        }
        if (t.text == u"[") return array_literal();
        if (t.text == u"{") return object_literal();
        break;
      default:
        break;
    }
    fail(kSyntaxError);
  }

  NodePtr array_literal() {
    auto a = node(N::Array);
    take();
    while (!at(u"]")) {
      if (at(u",")) {
        a->kids.push_back(node(N::Empty));
        take();
        continue;
      }
      a->kids.push_back(assignment(false));
      if (!at(u"]")) expect(u",", kExpectedRBracket);
    }
    take();
    return a;
  }

  NodePtr object_literal() {
    auto o = node(N::Object);
    take();
    while (!at(u"}")) {
      auto p = node(N::Prop);
      if ((at(u"get") || at(u"set")) && !peek().is(u":") && !peek().is(u",") && !peek().is(u"}") &&
          !peek().is(u"(")) {
        p->accessor = take().text;
      }
      if (cur().kind != Tok::Ident && cur().kind != Tok::String && cur().kind != Tok::Number)
        fail(kExpectedPropertyName);
      p->name = take().text;
      if (!p->accessor.empty()) {
        // get name() { } / set name(v) { }
        auto f = node(N::FuncExpr);
        expect(u"(", kExpectedLParen);
        auto params = node(N::Params);
        if (!at(u")")) {
          auto q = node(N::Param);
          q->name = identifier();
          params->kids.push_back(std::move(q));
        }
        expect(u")", kExpectedRParen);
        f->kids.push_back(std::move(params));
        ++function_depth_;
        f->kids.push_back(block());
        --function_depth_;
        p->kids.push_back(std::move(f));
      } else {
        expect(u":", kExpectedColon);
        p->kids.push_back(assignment(false));
      }
      o->kids.push_back(std::move(p));
      if (!at(u"}")) expect(u",", kExpectedRBrace);
    }
    take();
    return o;
  }

  struct LabelInfo {
    std::u16string name;
    bool loop;
  };

  std::vector<Token> t_;
  size_t pos_ = 0;
  bool extended_ = false;
  int function_depth_ = 0;
  int loop_depth_ = 0;
  int switch_depth_ = 0;
  std::vector<LabelInfo> labels_;
};

}  // namespace

ParseResult parse(std::u16string_view source) {
  bool conditional = false;
  std::vector<Token> tokens = preprocess(tokenize(source), &conditional);
  ParseResult r = Parser(std::move(tokens)).run();
  r.extended = r.extended || conditional;  // the engine would read the blocks as comments
  return r;
}

}  // namespace kx::dotnet::jsc
