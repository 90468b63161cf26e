#include "jsc_lower.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "jsc_binder.h"
#include "jsc_classes.h"
#include "jsc_types.h"

namespace kx::dotnet::jsc {

namespace {

// --- generated text with its line map ---------------------------------------------------

class Out {
 public:
  // Moves to the user's line: forward with line breaks, and onto a fresh line where code of an
  // earlier user line comes after a later one (a method written before the constructor), so
  // that every generated line maps to one user line. Called only where a statement starts.
  void at(int user_line) {
    while (line_ < user_line) newline();
    if (line_ > user_line && map_.back() != 0 && map_.back() != user_line) newline();
    if (map_.back() == 0) map_.back() = user_line;
    current_ = user_line;
  }
  void put(std::u16string_view s) {
    text_.append(s);
    // A string literal continued over lines carries its line breaks along.
    for (char16_t c : s) {
      if (c != u'\n') continue;
      if (map_.back() == 0) map_.back() = current_;
      ++line_;
      map_.push_back(current_);
    }
  }
  std::u16string take_text() { return std::move(text_); }
  std::vector<int> take_map() {
    int last = 1;
    for (int &m : map_) {
      if (m == 0) m = last;
      last = m;
    }
    return std::move(map_);
  }

 private:
  void newline() {
    if (map_.back() == 0) map_.back() = current_;
    text_.push_back(u'\n');
    ++line_;
    map_.push_back(0);
  }
  std::u16string text_;
  std::vector<int> map_ = {0};
  int line_ = 1;
  int current_ = 1;
};

// --- declarations collected before emitting ---------------------------------------------

struct Scope {
  std::map<std::u16string, std::u16string> names;  // name -> declared type
};

std::u16string join(const std::u16string &a, const std::u16string &b) {
  return a.empty() ? b : a + u"." + b;
}

bool is_primitive_conversion_call(const std::u16string &name) {
  static const std::set<std::u16string> k = {u"int",    u"uint",    u"long",   u"ulong", u"short",
                                             u"ushort", u"byte",    u"sbyte",  u"char",  u"float",
                                             u"double", u"decimal", u"boolean"};
  return k.count(name) != 0;
}

// Names every engine defines: never looked up as .NET names.
bool is_builtin_name(const std::u16string &name) {
  static const std::set<std::u16string> k = {u"Object",
                                             u"Function",
                                             u"Array",
                                             u"String",
                                             u"Number",
                                             u"Boolean",
                                             u"Date",
                                             u"RegExp",
                                             u"Math",
                                             u"JSON",
                                             u"Error",
                                             u"EvalError",
                                             u"RangeError",
                                             u"ReferenceError",
                                             u"SyntaxError",
                                             u"TypeError",
                                             u"URIError",
                                             u"parseInt",
                                             u"parseFloat",
                                             u"isNaN",
                                             u"isFinite",
                                             u"decodeURI",
                                             u"decodeURIComponent",
                                             u"encodeURI",
                                             u"encodeURIComponent",
                                             u"escape",
                                             u"unescape",
                                             u"eval",
                                             u"undefined",
                                             u"NaN",
                                             u"Infinity",
                                             u"arguments",
                                             u"Duktape",
                                             u"Proxy",
                                             u"Reflect",
                                             u"Symbol",
                                             u"Promise",
                                             u"ArrayBuffer",
                                             u"DataView",
                                             u"Uint8Array",
                                             u"Int8Array",
                                             u"Uint16Array",
                                             u"Int16Array",
                                             u"Uint32Array",
                                             u"Int32Array",
                                             u"Float32Array",
                                             u"Float64Array",
                                             u"Uint8ClampedArray",
                                             u"$jsc"};
  return k.count(name) != 0;
}

// True when code can declare names the lowering cannot see (eval, with): its free names stay
// as written.
// Nested functions have scopes of their own and are not looked into.
bool has_dynamic_scope(const Node &n) {
  if (n.kind == N::With) return true;
  if (n.kind == N::Ident && n.name == u"eval") return true;
  for (const auto &k : n.kids) {
    if (!k || k->kind == N::Function || k->kind == N::FuncExpr || k->kind == N::Class) continue;
    if (has_dynamic_scope(*k)) return true;
  }
  return false;
}

// A numeric literal as the engine takes it: one with an exponent too large for the engine's
// reader is written by its value.
std::u16string number_literal(const std::u16string &lit) {
  const size_t e = lit.find_first_of(u"eE");
  if (e == std::u16string::npos || lit.starts_with(u"0x") || lit.starts_with(u"0X") ||
      lit.size() - e <= 6)
    return lit;
  const std::string narrow(lit.begin(), lit.end());
  const double v = std::strtod(narrow.c_str(), nullptr);
  if (std::isinf(v)) return u"Infinity";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return std::u16string(buf, buf + std::strlen(buf));
}

// Precedence of an expression node (higher binds tighter).
int precedence(const Node &n) {
  switch (n.kind) {
    case N::Comma:
      return 0;
    case N::Assign:
      return 1;
    case N::Cond:
      return 2;
    case N::Binary: {
      const std::u16string &o = n.name;
      if (o == u"||") return 3;
      if (o == u"&&") return 4;
      if (o == u"|") return 5;
      if (o == u"^") return 6;
      if (o == u"&") return 7;
      if (o == u"==" || o == u"!=" || o == u"===" || o == u"!==") return 8;
      if (o == u"<" || o == u">" || o == u"<=" || o == u">=" || o == u"in" || o == u"instanceof")
        return 9;
      if (o == u"<<" || o == u">>" || o == u">>>") return 10;
      if (o == u"+" || o == u"-") return 11;
      return 12;
    }
    case N::Unary:
      return 13;
    case N::Update:
      return n.prefix ? 13 : 14;
    case N::New:
      return n.kids.size() > 1 || n.prefix ? 15 : 14;
    case N::Call:
    case N::Dot:
    case N::Index:
      return 15;
    default:
      return 16;
  }
}

class Lowerer {
 public:
  Program run(const Node &program) {
    collect(program, u"");
    for (auto &[name, c] : classes_) resolve_base(*c);
    check_class_rules(class_list_);
    // Namespaces first, then every class and enum (bases before derived), then the rest in
    // order: classes are declarations, usable from any statement.
    for (const std::u16string &p : packages_) out_.put(u"$jsc.ns(\"" + p + u"\");");
    for (const std::u16string &i : imports_) out_.put(u"$jsc.use(\"" + i + u"\");");
    scopes_.push_back(Scope{});
    declare_hoisted(program.kids, scopes_.back());
    for (const auto &[n, c] : order_) emit_type(*c);
    dynamic_ = has_dynamic_scope(program) ? 1 : 0;
    emit_top_level(program, u"");
    Program result;
    result.code = out_.take_text();
    result.line_map = out_.take_map();
    result.lowered = true;
    for (ClassDecl *c : class_list_) result.classes.push_back(info_of(*c));
    return result;
  }

 private:
  // --- pass 1 ---------------------------------------------------------------------------
  void collect(const Node &n, const std::u16string &package) {
    for (const auto &k : n.kids) {
      if (k->kind == N::Package) {
        const std::u16string full = join(package, k->name);
        if (std::find(packages_.begin(), packages_.end(), full) == packages_.end())
          packages_.push_back(full);
        collect(*k, full);
      } else if (k->kind == N::Import) {
        imports_.push_back(k->name);
      } else if (k->kind == N::Class || k->kind == N::Interface || k->kind == N::Enum) {
        auto c = std::make_unique<ClassDecl>();
        c->node = k.get();
        c->package = package;
        c->full = join(package, k->name);
        if (classes_.count(c->full)) fail(*k, kSyntaxError, u"Redefinition of '" + c->full + u"'");
        for (const auto &m : k->kids) {
          Member mem;
          mem.is_static = (m->mods & kStatic) != 0;
          mem.mods = m->mods;
          if (m->kind == N::Var) {
            for (const auto &d : m->kids) {
              mem.kind = MemberKind::Field;
              mem.type = d->type;
              c->members[d->name] = mem;
            }
          } else if (m->kind == N::Function && m->name != k->name) {
            mem.kind = m->accessor.empty() ? MemberKind::Method : MemberKind::Accessor;
            mem.type = m->type;
            c->members[m->name] = mem;
          } else if (m->kind == N::EnumMember) {
            mem.kind = MemberKind::Field;
            mem.is_static = true;
            c->members[m->name] = mem;
          }
        }
        class_list_.push_back(c.get());
        order_.emplace_back(c->full, c.get());
        classes_[c->full] = std::move(c);
      }
    }
  }

  // The class a name means where package's code uses it: its own package first, then the
  // imported packages, then the top level.
  ClassDecl *class_named(const std::u16string &name, const std::u16string &package) {
    if (auto it = classes_.find(join(package, name)); it != classes_.end()) return it->second.get();
    for (const std::u16string &imp : imports_)
      if (auto it = classes_.find(join(imp, name)); it != classes_.end()) return it->second.get();
    if (auto it = classes_.find(name); it != classes_.end()) return it->second.get();
    return nullptr;
  }

  // Implemented interfaces, or for an interface the ones it extends.
  void resolve_interfaces(ClassDecl &c) {
    if (!c.interfaces.empty() || c.foreign_interfaces) return;
    for (const std::u16string &name : c.node->extra) {
      ClassDecl *i = class_named(name, c.package);
      if (!i) i = find_full(name);
      if (i)
        c.interfaces.push_back(i);
      else
        c.foreign_interfaces = true;
    }
  }
  ClassDecl *find_full(const std::u16string &name) {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
  }

  void resolve_base(ClassDecl &c) {
    resolve_interfaces(c);
    const std::u16string &b = c.node->base;
    if (b.empty()) return;
    c.base = class_named(b, c.package);
    if (!c.base) c.base_expr = b;
    size_t steps = 0;  // a cycle elsewhere cannot make this loop for ever
    for (ClassDecl *p = c.base; p && steps <= classes_.size(); p = p->base, ++steps)
      if (p == &c) fail(*c.node, kSyntaxError, u"Cyclic inheritance");
  }

  const Member *find_member(const ClassDecl *c, const std::u16string &name,
                            const ClassDecl **owner = nullptr) const {
    for (; c; c = c->base) {
      auto it = c->members.find(name);
      if (it != c->members.end()) {
        if (owner) *owner = c;
        return &it->second;
      }
    }
    return nullptr;
  }

  [[noreturn]] void fail(const Node &n, int number, std::u16string text) {
    throw CompileError(Diagnostic{n.line, n.column, number, std::move(text)});
  }

  // --- scopes ---------------------------------------------------------------------------
  // Names a function body declares (var, function), not looking into nested functions.
  void declare_hoisted(const std::vector<NodePtr> &stmts, Scope &s) {
    for (const auto &k : stmts) declare_in(*k, s);
  }
  void declare_in(const Node &n, Scope &s) {
    switch (n.kind) {
      case N::Var:
        for (const auto &d : n.kids) s.names[d->name] = d->type;
        return;
      case N::Function:
        if (!n.name.empty()) s.names[n.name] = u"";
        return;
      case N::FuncExpr:
      case N::Class:
      case N::Interface:
      case N::Enum:
      case N::Package:
        return;
      default:
        for (const auto &k : n.kids)
          if (k) declare_in(*k, s);
    }
  }

  // The scope that declares name, innermost first; null when none does.
  const std::u16string *local_type(const std::u16string &name) const {
    for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
      auto f = it->names.find(name);
      if (f != it->names.end()) return &f->second;
    }
    return nullptr;
  }
  bool is_local(const std::u16string &name) const {
    // The outermost scope is the global one: its names are globals, members hide them.
    for (size_t i = scopes_.size(); i-- > 1;)
      if (scopes_[i].names.count(name)) return true;
    return false;
  }

  // --- types ----------------------------------------------------------------------------
  std::u16string converted(const std::u16string &type, const std::u16string &expr) {
    const std::u16string c = conversion_of(type);
    if (c.empty()) return expr;
    return u"$jsc.cv." + c + u"(" + expr + u")";
  }

  // The declared type of an assignment target, when the target is a typed name or member.
  std::u16string target_type(const Node &t) {
    if (t.kind == N::Ident) {
      if (is_local(t.name)) return *local_type(t.name);
      if (cls_) {
        if (const Member *m = find_member(cls_, t.name); m && m->kind == MemberKind::Field)
          return m->type;
      }
      if (const std::u16string *g = local_type(t.name)) return *g;
      return {};
    }
    if (t.kind == N::Dot && t.kids[0]->kind == N::This && cls_) {
      if (const Member *m = find_member(cls_, t.name); m && m->kind == MemberKind::Field)
        return m->type;
    }
    return {};
  }

  // --- what the checks know of expressions -------------------------------------------------
  // The class of this source an annotation names, if any.
  ClassDecl *class_of_type(const std::u16string &type) {
    if (type.empty()) return nullptr;
    ClassDecl *c = class_named(type, current_package());
    return c ? c : find_full(type);
  }
  std::u16string current_package() const { return cls_ ? cls_->package : package_; }

  // The class an expression's value is known to be an instance of (or, with *is_type, the
  // class itself: a name of a class); null where the value's type is not known.
  ClassDecl *class_of(const Node &e, bool *is_type) {
    *is_type = false;
    switch (e.kind) {
      case N::This:
        return cls_ && !static_ctx_ && nested_ == 0 ? cls_ : nullptr;
      case N::New:
        if (e.kids[0]->kind == N::Ident || e.kids[0]->kind == N::Dot) {
          bool t = false;
          ClassDecl *c = class_of(*e.kids[0], &t);
          return t ? c : nullptr;
        }
        return nullptr;
      case N::Ident: {
        if (dynamic_ > 0) return nullptr;
        if (is_local(e.name)) return class_of_type(*local_type(e.name));
        if (cls_) {
          if (const Member *m = find_member(cls_, e.name))
            return m->kind == MemberKind::Field ? class_of_type(m->type) : nullptr;
          if (e.name == cls_->node->name) {
            *is_type = true;
            return cls_;
          }
        }
        if (const std::u16string *g = local_type(e.name)) return class_of_type(*g);
        ClassDecl *c = class_named(e.name, current_package());
        *is_type = c != nullptr;
        return c;
      }
      case N::Dot: {
        if (const std::u16string path = free_path(e); !path.empty()) {
          ClassDecl *c = find_full(path);
          *is_type = c != nullptr;
          return c;
        }
        if (e.kids[0]->kind == N::This && cls_ && !static_ctx_ && nested_ == 0)
          if (const Member *m = find_member(cls_, e.name); m && m->kind == MemberKind::Field)
            return class_of_type(m->type);
        return nullptr;
      }
      default:
        return nullptr;
    }
  }

  static bool derives_from(const ClassDecl *c, const ClassDecl *base) {
    for (size_t steps = 0; c && steps < 10000; c = c->base, ++steps)
      if (c == base) return true;
    return false;
  }

  // Refuses a use of owner's member m where its visibility does not reach.
  void check_access(const ClassDecl *owner, const Member &m, const std::u16string &name,
                    const Node &at) {
    const uint32_t v = m.mods & (kPrivate | kProtected | kInternal);
    if (!v) return;
    bool ok = false;
    if (v & kPrivate) ok = cls_ == owner;
    if (v & kProtected) ok = ok || derives_from(cls_, owner);
    if (v & kInternal) ok = ok || current_package() == owner->package;
    if (!ok) fail(at, kNotAccessible, u"'" + name + u"' is not accessible from this scope");
  }

  // obj.name on an object whose class is known: the member must exist where it is assigned,
  // and its visibility must reach here.
  void check_member_use(const Node &dot, bool assigned) {
    bool is_type = false;
    const ClassDecl *c = class_of(*dot.kids[0], &is_type);
    if (!c) return;
    const ClassDecl *owner = nullptr;
    if (const Member *m = find_member(c, dot.name, &owner)) {
      check_access(owner, *m, dot.name, dot);
      return;
    }
    if (assigned && !is_type && c->node->kind == N::Class && c->bases_known())
      fail(dot, kNoSuchMember, u"Objects of type '" + c->full + u"' do not have such a member");
  }

  // The .NET type of an argument where it is known before the program runs; empty otherwise.
  std::u16string static_type(const Node &e) {
    switch (e.kind) {
      case N::Number: {
        const std::u16string &t = e.name;
        const bool hex = t.starts_with(u"0x") || t.starts_with(u"0X");
        if (!hex && t.find_first_of(u".eE") != std::u16string::npos) return u"Double";
        const std::string narrow(t.begin(), t.end());
        const double v = std::strtod(narrow.c_str(), nullptr);
        return v <= 2147483647.0 ? u"Int32" : u"Double";
      }
      case N::Unary:
        if (e.name == u"-" && e.kids[0]->kind == N::Number) return static_type(*e.kids[0]);
        return {};
      case N::String:
        return u"String";
      case N::True:
      case N::False:
        return u"Boolean";
      case N::Ident:
      case N::Dot: {
        if (e.kind == N::Ident && dynamic_ > 0) return {};
        const std::u16string t = target_type(e);
        if (t.empty() || class_of_type(t)) return {};
        return clr_name_of(t);
      }
      default:
        return {};
    }
  }

  // The constructor ("$ctorN") new C(...) runs where C has several and every argument's type
  // is known; empty otherwise (chosen when the object is made).
  std::u16string static_constructor(const ClassDecl &c, const Node &new_node) {
    std::vector<MethodInfo> infos;
    for (const auto &m : c.node->kids)
      if (m->kind == N::Function && m->name == c.node->name && m->accessor.empty()) {
        MethodInfo mi;
        mi.params = signature_of(*m);
        mi.has_rest = !m->kids[0]->kids.empty() && m->kids[0]->kids.back()->rest;
        infos.push_back(std::move(mi));
      }
    if (infos.size() < 2) return {};
    std::vector<std::u16string> types;
    for (size_t i = 1; i < new_node.kids.size(); ++i) {
      types.push_back(static_type(*new_node.kids[i]));
      if (types.back().empty()) return {};
    }
    const int best = most_specific(infos, types);
    return best < 0 ? std::u16string() : u"$ctor" + number(static_cast<size_t>(best));
  }

  // The property of the overload a call of owner's method name takes, where every argument's
  // type is known and one overload is the most specific; empty otherwise (chosen when called).
  std::u16string static_overload(const ClassDecl *owner, const std::u16string &name,
                                 const Node &call_node) {
    std::vector<const Node *> set;
    for (const auto &m : owner->node->kids)
      if (m->kind == N::Function && m->name == name && m->name != owner->node->name &&
          m->accessor.empty() && m->kids.size() == 2)
        set.push_back(m.get());
    if (set.size() < 2) return {};
    // A derived class's method of that name could take the call at run time.
    for (ClassDecl *d : class_list_) {
      if (d == owner || !derives_from(d, owner)) continue;
      for (const auto &m : d->node->kids)
        if (m->kind == N::Function && m->name == name) return {};
    }
    std::vector<std::u16string> types;
    for (size_t i = 1; i < call_node.kids.size(); ++i) {
      types.push_back(static_type(*call_node.kids[i]));
      if (types.back().empty()) return {};
    }
    std::vector<MethodInfo> infos;
    for (const Node *m : set) {
      MethodInfo mi;
      mi.params = signature_of(*m);
      mi.has_rest = !m->kids[0]->kids.empty() && m->kids[0]->kids.back()->rest;
      infos.push_back(std::move(mi));
    }
    const int best = most_specific(infos, types);
    return best < 0 ? std::u16string() : js_name(*set[static_cast<size_t>(best)], set);
  }

  // --- emitting types -------------------------------------------------------------------
  // Where the lowered code refers to a class from outside of it.
  std::u16string path_of(const ClassDecl &c) const { return c.full; }

  void emit_type(ClassDecl &c) {
    if (c.emitted) return;
    if (c.base && !c.base->emitted) emit_type(*c.base);  // bases first
    c.emitted = true;
    if (c.node->kind == N::Class) emit_class(c);
    if (c.node->kind == N::Enum) emit_enum(c);
    // Interfaces leave nothing at run time but their names, for instanceof-free code.
    if (c.node->kind == N::Interface) {
      out_.at(c.node->line);
      out_.put(target_of(c) + u" = {};");
    }
  }

  std::u16string target_of(const ClassDecl &c) const {
    return c.package.empty() ? u"var " + c.node->name : c.full;
  }

  void emit_enum(ClassDecl &c) {
    const Node &e = *c.node;
    out_.at(e.line);
    const std::u16string conv = conversion_of(e.type.empty() ? u"int" : e.type);
    out_.put(target_of(c) + u" = $jsc.enumType(\"" + c.full + u"\", [");
    bool first = true;
    for (const auto &m : e.kids) {
      if (!first) out_.put(u", ");
      first = false;
      out_.at(m->line);
      out_.put(u"[\"" + m->name + u"\", ");
      if (m->kids.empty()) {
        out_.put(u"undefined");
      } else {
        out_.put(u"$jsc.cv." + (conv.empty() ? std::u16string(u"int") : conv) + u"(");
        saved_class_ = cls_;
        cls_ = &c;
        static_ctx_ = true;
        expr(*m->kids[0], 1);
        cls_ = saved_class_;
        out_.put(u")");
      }
      out_.put(u"]");
    }
    out_.put(u"]);");
  }

  void emit_class(ClassDecl &c) {
    const Node &k = *c.node;
    ClassDecl *outer = cls_;
    cls_ = &c;
    const std::u16string &name = k.name;
    out_.at(k.line);
    out_.put(target_of(c) + u" = (function ($base) {");
    // The constructor: the function named like the class; several make an overload set.
    std::vector<const Node *> ctors;
    for (const auto &m : k.kids)
      if (m->kind == N::Function && m->name == name && m->accessor.empty())
        ctors.push_back(m.get());
    const bool has_base = c.base || !c.base_expr.empty();
    out_.put(u"function " + name + u"() {");
    out_.put(u"if (!(this instanceof " + name + u")) return $jsc.cast(" + name +
             u", arguments[0]);");
    if (ctors.empty()) {
      if (has_base) out_.put(u"$base.call(this);");
      out_.put(name + u".$fields.call(this);");
    } else if (ctors.size() == 1) {
      out_.put(u"return " + name + u".$ctor0.apply(this, arguments);");
    } else {
      out_.put(u"return $jsc.pick(this, " + name + u", " + name + u".$ctors, arguments);");
    }
    out_.put(u"}");
    if (has_base) out_.put(u"$jsc.inherit(" + name + u", $base);");
    out_.put(u"$jsc.named(" + name + u", \"" + c.full + u"\");");

    // Instance fields, initialized by every constructor before its own statements.
    out_.put(name + u".$fields = function () {");
    out_.put(u"var $this = this;");
    for (const auto &m : k.kids) {
      if (m->kind != N::Var || (m->mods & kStatic)) continue;
      for (const auto &d : m->kids) {
        out_.at(d->line);
        out_.put(u"this." + d->name + u" = ");
        emit_initializer(*d);
        out_.put(u";");
      }
    }
    out_.put(u"};");

    // Constructors.
    for (size_t i = 0; i < ctors.size(); ++i) {
      const Node &f = *ctors[i];
      out_.at(f.line);
      out_.put(name + u".$ctor" + number(i) + u" = ");
      emit_function(f, FunctionRole::Constructor);
      out_.put(u";");
    }
    if (ctors.size() > 1) {
      out_.put(name + u".$ctors = [");
      for (size_t i = 0; i < ctors.size(); ++i) {
        if (i) out_.put(u", ");
        out_.put(u"[\"$ctor" + number(i) + u"\", " + signature_text(*ctors[i]) + u"]");
      }
      out_.put(u"];");
    }

    // Methods, overloads mangled and dispatched by the arguments.
    std::map<std::u16string, std::vector<const Node *>> overloads;
    for (const auto &m : k.kids)
      if (m->kind == N::Function && m->name != name && m->accessor.empty() && m->kids.size() == 2)
        overloads[m->name].push_back(m.get());
    for (const auto &m : k.kids) {
      if (m->kind != N::Function || m->name == name || !m->accessor.empty() || m->kids.size() != 2)
        continue;
      const auto &set = overloads[m->name];
      const std::u16string holder = (m->mods & kStatic) ? name : name + u".prototype";
      out_.at(m->line);
      out_.put(holder + u"." + js_name(*m, set) + u" = ");
      emit_function(*m, (m->mods & kStatic) ? FunctionRole::Static : FunctionRole::Method);
      out_.put(u";");
      if (set.size() > 1 && set.back() == m.get()) {
        out_.put(holder + u"." + m->name + u" = $jsc.overloads([");
        for (size_t i = 0; i < set.size(); ++i) {
          if (i) out_.put(u", ");
          out_.put(u"[\"" + js_name(*set[i], set) + u"\", " + signature_text(*set[i]) + u"]");
        }
        out_.put(u"]);");
      }
    }

    // Accessors: a getter and a setter of one name make one property.
    std::set<std::u16string> done;
    for (const auto &m : k.kids) {
      if (m->kind != N::Function || m->accessor.empty() || done.count(m->name)) continue;
      done.insert(m->name);
      const bool is_static = (m->mods & kStatic) != 0;
      out_.at(m->line);
      out_.put(u"$jsc.accessor(" + (is_static ? name : name + u".prototype") + u", \"" + m->name +
               u"\", ");
      for (const char16_t *which : {u"get", u"set"}) {
        const Node *f = nullptr;
        for (const auto &a : k.kids)
          if (a->kind == N::Function && a->name == m->name && a->accessor == which) f = a.get();
        if (f) {
          out_.at(f->line);
          emit_function(*f, is_static ? FunctionRole::Static : FunctionRole::Method);
        } else {
          out_.put(u"undefined");
        }
        if (std::u16string_view(which) == u"get") out_.put(u", ");
      }
      out_.put(u");");
    }

    // Static fields and static initializers, in the order written.
    for (const auto &m : k.kids) {
      if (m->kind == N::Var && (m->mods & kStatic)) {
        for (const auto &d : m->kids) {
          out_.at(d->line);
          out_.put(name + u"." + d->name + u" = ");
          static_ctx_ = true;
          emit_initializer(*d);
          static_ctx_ = false;
          out_.put(u";");
        }
      } else if (m->kind == N::StaticInit) {
        out_.at(m->line);
        out_.put(u"(function () {");
        static_ctx_ = true;
        emit_body(*m->kids[0], nullptr, u"");
        static_ctx_ = false;
        out_.put(u"}).call(" + name + u");");
      }
    }
    out_.put(u"return " + name + u"; })(");
    if (c.base) {
      out_.put(path_of(*c.base));
    } else if (!c.base_expr.empty()) {
      out_.put(c.base_expr);
    }
    out_.put(u");");
    cls_ = outer;
  }

  // Call sites are numbered across every source of the process: code evaluated later in the
  // same engine never meets the number of an earlier site.
  static size_t next_site() {
    static std::atomic<size_t> counter{0};
    return ++counter;
  }

  static std::u16string number(size_t i) {
    std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
  }

  std::u16string js_name(const Node &m, const std::vector<const Node *> &set) const {
    if (set.size() <= 1) return m.name;
    for (size_t i = 0; i < set.size(); ++i)
      if (set[i] == &m) return m.name + u"$" + number(i);
    return m.name;
  }

  // ["int","String",...] of a function's parameters, for run-time overload choice; a rest
  // parameter is marked with a leading "...".
  std::u16string signature_text(const Node &f) const {
    std::u16string s = u"[";
    const Node &params = *f.kids[0];
    for (size_t i = 0; i < params.kids.size(); ++i) {
      if (i) s += u", ";
      const Node &p = *params.kids[i];
      s.push_back(u'"');
      if (p.rest) s.append(u"...");
      s.append(clr_name_of(p.type));
      s.push_back(u'"');
    }
    return s + u"]";
  }

  void emit_initializer(const Node &d) {
    if (d.kids.empty()) {
      out_.put(default_value_of(d.type));
      return;
    }
    out_.put(converted_open(d.type));
    expr(*d.kids[0], 1);
    out_.put(converted_close(d.type));
  }
  std::u16string converted_open(const std::u16string &type) {
    const std::u16string c = conversion_of(type);
    return c.empty() ? u"" : u"$jsc.cv." + c + u"(";
  }
  std::u16string converted_close(const std::u16string &type) {
    return conversion_of(type).empty() ? u"" : u")";
  }

  // --- functions ------------------------------------------------------------------------
  enum class FunctionRole { Plain, Method, Static, Constructor };

  void emit_function(const Node &f, FunctionRole role) {
    const Node &params = *f.kids[0];
    out_.put(u"function ");
    if (role == FunctionRole::Plain && !f.name.empty()) out_.put(f.name);
    out_.put(u"(");
    for (size_t i = 0; i < params.kids.size(); ++i) {
      if (i) out_.put(u", ");
      out_.put(params.kids[i]->name);
    }
    out_.put(u") {");
    const bool was_static = static_ctx_;
    const int was_nested = nested_;
    if (role == FunctionRole::Static) static_ctx_ = true;
    if (role == FunctionRole::Method || role == FunctionRole::Constructor) static_ctx_ = false;
    if (role == FunctionRole::Plain)
      ++nested_;
    else
      nested_ = 0;
    // An abstract member has no body: it does nothing where it is reached.
    if (f.kids.size() > 1)
      emit_body(*f.kids[1], &params, f.type, role == FunctionRole::Constructor);
    static_ctx_ = was_static;
    nested_ = was_nested;
    out_.put(u"}");
  }

  // The statements of a function body, with its own scope.
  void emit_body(const Node &block, const Node *params, const std::u16string &result,
                 bool constructor = false) {
    Scope s;
    if (params)
      for (const auto &p : params->kids) s.names[p->name] = p->rest ? u"" : p->type;
    declare_hoisted(block.kids, s);
    scopes_.push_back(std::move(s));
    results_.push_back(result);
    const bool dynamic = has_dynamic_scope(block);
    dynamic_ += dynamic;
    if (nested_ == 0 && cls_) out_.put(u"var $this = this;");
    if (params) {
      for (size_t i = 0; i < params->kids.size(); ++i) {
        const Node &p = *params->kids[i];
        if (p.rest) {
          out_.put(p.name + u" = Array.prototype.slice.call(arguments, " + number(i) + u");");
        } else if (!conversion_of(p.type).empty()) {
          out_.put(p.name + u" = " + converted(p.type, p.name) + u";");
        }
      }
    }
    size_t first = 0;
    if (constructor) {
      // An explicit super(...) first runs the base constructor, then the fields initialize.
      const bool explicit_super = !block.kids.empty() && block.kids[0]->kind == N::ExprStmt &&
                                  block.kids[0]->kids[0]->kind == N::Call &&
                                  block.kids[0]->kids[0]->kids[0]->kind == N::Super;
      if (explicit_super) {
        statement(*block.kids[0]);
        first = 1;
      } else if (cls_ && (cls_->base || !cls_->base_expr.empty())) {
        out_.put(u"$base.call(this);");
      }
      out_.put(cls_->node->name + u".$fields.call(this);");
    }
    for (size_t i = first; i < block.kids.size(); ++i) statement(*block.kids[i]);
    dynamic_ -= dynamic;
    results_.pop_back();
    scopes_.pop_back();
  }

  // --- statements -----------------------------------------------------------------------
  void emit_top_level(const Node &n, const std::u16string &package) {
    for (const auto &k : n.kids) {
      switch (k->kind) {
        case N::Package: {
          const std::u16string saved = package_;
          package_ = join(package, k->name);
          emit_top_level(*k, package_);
          package_ = saved;
          break;
        }
        case N::Class:
        case N::Interface:
        case N::Enum:
          break;  // emitted first
        case N::Import:
          break;  // registered first
        default:
          statement(*k);
      }
    }
  }

  void statement(const Node &n) {
    out_.at(n.line);
    switch (n.kind) {
      case N::Block:
        out_.put(u"{");
        for (const auto &k : n.kids) statement(*k);
        out_.put(u"}");
        return;
      case N::Empty:
        out_.put(u";");
        return;
      case N::ExprStmt: {
        const Node &e = *n.kids[0];
        const Node *left = &e;
        while (left->kind == N::Binary || left->kind == N::Assign || left->kind == N::Call ||
               left->kind == N::Dot || left->kind == N::Index || left->kind == N::Comma ||
               left->kind == N::Cond || (left->kind == N::Update && !left->prefix))
          left = left->kids[0].get();
        const bool wrap = left->kind == N::Object || left->kind == N::FuncExpr;
        if (wrap) out_.put(u"(");
        expr(e, 0);
        if (wrap) out_.put(u")");
        out_.put(u";");
        return;
      }
      case N::Var:
        var_list(n, false);
        out_.put(u";");
        return;
      case N::Function:
        emit_function(n, FunctionRole::Plain);
        return;
      case N::If:
        out_.put(u"if (");
        expr(*n.kids[0], 0);
        out_.put(u") ");
        sub_statement(*n.kids[1]);
        if (n.kids.size() > 2) {
          out_.put(u" else ");
          sub_statement(*n.kids[2]);
        }
        return;
      case N::For:
        out_.put(u"for (");
        if (n.kids[0]->kind == N::Var) {
          var_list(*n.kids[0], true);
        } else if (n.kids[0]->kind != N::Empty) {
          out_.put(u"(");
          expr(*n.kids[0], 0);
          out_.put(u")");
        }
        out_.put(u"; ");
        if (n.kids[1]->kind != N::Empty) expr(*n.kids[1], 0);
        out_.put(u"; ");
        if (n.kids[2]->kind != N::Empty) expr(*n.kids[2], 0);
        out_.put(u") ");
        sub_statement(*n.kids[3]);
        return;
      case N::ForIn:
        out_.put(u"for (");
        if (n.kids[0]->kind == N::Var) {
          out_.put(u"var " + n.kids[0]->kids[0]->name);
        } else {
          target(*n.kids[0]);
        }
        out_.put(u" in ");
        expr(*n.kids[1], 0);
        out_.put(u") ");
        sub_statement(*n.kids[2]);
        return;
      case N::While:
        out_.put(u"while (");
        expr(*n.kids[0], 0);
        out_.put(u") ");
        sub_statement(*n.kids[1]);
        return;
      case N::DoWhile:
        out_.put(u"do ");
        sub_statement(*n.kids[0]);
        out_.put(u" while (");
        expr(*n.kids[1], 0);
        out_.put(u");");
        return;
      case N::Return: {
        out_.put(u"return");
        if (!n.kids.empty()) {
          out_.put(u" ");
          const std::u16string type = results_.empty() ? u"" : results_.back();
          out_.put(converted_open(type));
          expr(*n.kids[0], converted_open(type).empty() ? 0 : 1);
          out_.put(converted_close(type));
        }
        out_.put(u";");
        return;
      }
      case N::Break:
      case N::Continue:
        out_.put(n.kind == N::Break ? u"break" : u"continue");
        if (!n.name.empty()) out_.put(u" " + n.name);
        out_.put(u";");
        return;
      case N::Throw:
        out_.put(u"throw ");
        expr(*n.kids[0], 0);
        out_.put(u";");
        return;
      case N::Try:
        out_.put(u"try ");
        statement(*n.kids[0]);
        if (n.kids[1]->kind != N::Empty) {
          out_.put(u" catch (" + n.name + u") ");
          Scope s;
          s.names[n.name] = u"";
          scopes_.push_back(std::move(s));
          statement(*n.kids[1]);
          scopes_.pop_back();
        }
        if (n.kids[2]->kind != N::Empty) {
          out_.put(u" finally ");
          statement(*n.kids[2]);
        }
        return;
      case N::Switch:
        out_.put(u"switch (");
        expr(*n.kids[0], 0);
        out_.put(u") {");
        for (size_t i = 1; i < n.kids.size(); ++i) {
          const Node &c = *n.kids[i];
          out_.at(c.line);
          if (c.name == u"default") {
            out_.put(u"default:");
          } else {
            out_.put(u"case ");
            expr(*c.kids[0], 0);
            out_.put(u":");
          }
          for (size_t j = 1; j < c.kids.size(); ++j) statement(*c.kids[j]);
        }
        out_.put(u"}");
        return;
      case N::Label:
        out_.put(n.name + u": ");
        statement(*n.kids[0]);
        return;
      case N::With:
        out_.put(u"with (");
        expr(*n.kids[0], 0);
        out_.put(u") ");
        sub_statement(*n.kids[1]);
        return;
      case N::Debugger:
        out_.put(u"debugger;");
        return;
      case N::Import:
        out_.put(u"$jsc.use(\"" + n.name + u"\");");
        return;
      default:
        out_.put(u";");
    }
  }

  // A statement in a place where a declaration would change meaning: kept as one statement.
  void sub_statement(const Node &n) { statement(n); }

  void var_list(const Node &n, bool in_for) {
    // const is kept as var: ES5 has no block-scoped constants.
    out_.put(u"var ");
    for (size_t i = 0; i < n.kids.size(); ++i) {
      const Node &d = *n.kids[i];
      if (i) out_.put(u", ");
      out_.put(d.name);
      if (!d.kids.empty() || !d.type.empty()) {
        out_.put(u" = ");
        if (in_for) out_.put(u"(");
        emit_initializer(d);
        if (in_for) out_.put(u")");
      }
    }
  }

  // --- expressions ----------------------------------------------------------------------
  void expr(const Node &n, int min_prec) {
    const bool paren = precedence(n) < min_prec;
    if (paren) out_.put(u"(");
    expr_inner(n);
    if (paren) out_.put(u")");
  }

  // A bare name: a local, a member of the class, a class of this source, or left alone.
  void identifier(const Node &n) {
    const std::u16string &name = n.name;
    if (is_local(name)) {
      out_.put(name);
      return;
    }
    if (cls_) {
      const ClassDecl *owner = nullptr;
      if (const Member *m = find_member(cls_, name, &owner)) {
        check_access(owner, *m, name, n);
        if (m->is_static) {
          out_.put((owner == cls_ ? cls_->node->name : path_of(*owner)) + u"." + name);
        } else {
          out_.put((nested_ > 0 ? u"$this." : u"this.") + name);
        }
        return;
      }
      if (name == cls_->node->name) {
        out_.put(name);
        return;
      }
    }
    if (local_type(name)) {  // a global of this source
      out_.put(name);
      return;
    }
    if (ClassDecl *c = class_named(name, current_package())) {
      out_.put(path_of(*c));
      return;
    }
    // Free names: a global at run time, or a .NET namespace or type. Targets of assignment
    // and operands of typeof and delete stay as written (they must not fail when undefined).
    if (as_target_ || dynamic_ > 0 || is_builtin_name(name)) {
      out_.put(name);
      return;
    }
    out_.put(u"$jsc.name(\"" + name + u"\")");
  }

  void expr_inner(const Node &n) {
    switch (n.kind) {
      case N::Ident:
        identifier(n);
        return;
      case N::Number:
        out_.put(number_literal(n.name));
        return;
      case N::String:
      case N::Regex:
        out_.put(n.name);
        return;
      case N::This:
        out_.put(u"this");
        return;
      case N::Super:
        out_.put(u"$base.prototype");
        return;
      case N::Null:
        out_.put(u"null");
        return;
      case N::True:
        out_.put(u"true");
        return;
      case N::False:
        out_.put(u"false");
        return;
      case N::Array:
        out_.put(u"[");
        for (size_t i = 0; i < n.kids.size(); ++i) {
          if (i) out_.put(u", ");
          if (n.kids[i]->kind != N::Empty) expr(*n.kids[i], 1);
        }
        if (!n.kids.empty() && n.kids.back()->kind == N::Empty) out_.put(u",");
        out_.put(u"]");
        return;
      case N::Object:
        out_.put(u"{");
        for (size_t i = 0; i < n.kids.size(); ++i) {
          const Node &p = *n.kids[i];
          if (i) out_.put(u", ");
          if (!p.accessor.empty()) {
            out_.put(p.accessor + u" " + p.name);
            // get name() {...}: the function without its keyword.
            const Node &f = *p.kids[0];
            out_.put(u"(");
            if (!f.kids[0]->kids.empty()) out_.put(f.kids[0]->kids[0]->name);
            out_.put(u") {");
            ++nested_;
            emit_body(*f.kids[1], f.kids[0].get(), u"");
            --nested_;
            out_.put(u"}");
          } else {
            out_.put(p.name + u": ");
            expr(*p.kids[0], 1);
          }
        }
        out_.put(u"}");
        return;
      case N::FuncExpr:
        emit_function(n, FunctionRole::Plain);
        return;
      case N::Unary: {
        out_.put(n.name);
        if (n.name.size() > 1 || (n.kids[0]->kind == N::Unary && n.kids[0]->name == n.name) ||
            (n.kids[0]->kind == N::Update && n.kids[0]->prefix))
          out_.put(u" ");
        const bool keep = n.name == u"typeof" || n.name == u"delete";
        const bool saved = as_target_;
        if (keep && n.kids[0]->kind == N::Ident) as_target_ = true;
        expr(*n.kids[0], 13);
        as_target_ = saved;
        return;
      }
      case N::Update: {
        const std::u16string conv = conversion_of(target_type(*n.kids[0]));
        if (!conv.empty()) {
          // A typed target wraps: ++x is (x = T(x + 1)); x++ gives the old value.
          const std::u16string op = n.name == u"++" ? u" + 1" : u" - 1";
          out_.put(n.prefix ? u"(" : u"$jsc.post(");
          if (!n.prefix) {
            expr(*n.kids[0], 1);
            out_.put(u", ");
          }
          target(*n.kids[0]);
          out_.put(u" = $jsc.cv." + conv + u"(");
          expr(*n.kids[0], 12);
          out_.put(op + u"))");
          return;
        }
        if (n.prefix) out_.put(n.name);
        target(*n.kids[0]);
        if (!n.prefix) out_.put(n.name);
        return;
      }
      case N::Binary: {
        const int p = precedence(n);
        expr(*n.kids[0], p);
        out_.put(u" " + n.name + u" ");
        expr(*n.kids[1], p + 1);
        return;
      }
      case N::Assign:
        assignment(n);
        return;
      case N::Cond:
        expr(*n.kids[0], 3);
        out_.put(u" ? ");
        expr(*n.kids[1], 1);
        out_.put(u" : ");
        expr(*n.kids[2], 1);
        return;
      case N::Call:
        call(n);
        return;
      case N::New:
        if (new_array(n)) return;
        if (n.kids[0]->kind == N::Ident || n.kids[0]->kind == N::Dot) {
          bool is_type = false;
          const ClassDecl *c = class_of(*n.kids[0], &is_type);
          if (c && is_type && (c->is_abstract || c->node->kind == N::Interface))
            fail(n, kCannotInstantiateAbstractClass,
                 u"It is not possible to construct an instance of an abstract class");
          if (c && is_type && c->node->kind == N::Class) {
            if (const std::u16string ctor = static_constructor(*c, n); !ctor.empty()) {
              out_.put(u"$jsc.make(");
              expr(*n.kids[0], 1);
              out_.put(u", \"" + ctor + u"\", [");
              args(n, 1);
              out_.put(u"])");
              return;
            }
          }
        }
        out_.put(u"new (");
        expr(*n.kids[0], 0);
        out_.put(u")");
        out_.put(u"(");
        args(n, 1);
        out_.put(u")");
        return;
      case N::Dot:
        check_member_use(n, false);
        emit_dot(n, n.name);
        return;
      case N::Index:
        if (n.kids.size() > 2) {  // a[i, j] of a rectangular array
          out_.put(u"$jsc.mdget(");
          expr(*n.kids[0], 1);
          out_.put(u", [");
          args(n, 1);
          out_.put(u"])");
          return;
        }
        if (n.kids.size() < 2) fail(n, kSyntaxError, error_text(kSyntaxError));  // T[] as a value
        if (bool is_type = false; n.kids.size() == 2) {
          // The expando properties of an instance are its own, apart from its fields.
          const ClassDecl *c = class_of(*n.kids[0], &is_type);
          if (c && !is_type && c->is_expando()) {
            out_.put(u"$jsc.xp(");
            expr(*n.kids[0], 1);
            out_.put(u")[");
            expr(*n.kids[1], 1);
            out_.put(u"]");
            return;
          }
        }
        expr(*n.kids[0], 15);
        out_.put(u"[");
        for (size_t i = 1; i < n.kids.size(); ++i) {
          if (i > 1) out_.put(u", ");
          expr(*n.kids[i], 1);
        }
        out_.put(u"]");
        return;
      case N::Comma:
        expr(*n.kids[0], 0);
        out_.put(u", ");
        expr(*n.kids[1], 1);
        return;
      default:
        out_.put(u"undefined");
    }
  }

  // obj.member for the Dot node n (member may be an overload's own name).
  void emit_dot(const Node &n, const std::u16string &member) {
    if (const std::u16string path = free_path(*n.kids[0]); !path.empty()) {
      // A.B.member with A a free name: the namespace or type A.B is looked up once.
      out_.put(u"$jsc.q(\"" + path + u"\")." + member);
      return;
    }
    if (n.kids[0]->kind == N::Number) {
      out_.put(u"(");
      expr(*n.kids[0], 0);
      out_.put(u")");
    } else {
      expr(*n.kids[0], 15);
    }
    out_.put(u"." + member);
  }

  // "A.B" for a chain of member names on a name no declaration makes (a .NET namespace or
  // type, or a global); empty otherwise.
  std::u16string free_path(const Node &n) {
    if (n.kind == N::Dot) {
      const std::u16string inner = free_path(*n.kids[0]);
      return inner.empty() ? inner : inner + u"." + n.name;
    }
    if (n.kind != N::Ident || as_target_ || dynamic_ > 0 || is_builtin_name(n.name) ||
        is_local(n.name) || local_type(n.name) || class_named(n.name, current_package()))
      return {};
    if (cls_ && (find_member(cls_, n.name) || n.name == cls_->node->name)) return {};
    return n.name;
  }

  // An assignment target: a bare name is kept as written.
  void target(const Node &t) {
    const bool saved = as_target_;
    as_target_ = t.kind == N::Ident;
    expr(t, 15);
    as_target_ = saved;
  }

  // new T[n], new T[n, m], new T[n][]: typed arrays of a type name.
  bool new_array(const Node &n) {
    if (n.kids.size() != 1 || n.kids[0]->kind != N::Index) return false;
    const Node *idx = n.kids[0].get();
    bool jagged = false;
    while (idx->kind == N::Index && idx->kids.size() == 1 && idx->kids[0]->kind == N::Index) {
      jagged = true;  // the empty [] after the sizes
      idx = idx->kids[0].get();
    }
    if (idx->kind != N::Index || idx->kids.size() < 2) return false;
    const Node &base = *idx->kids[0];
    std::u16string type;
    if (base.kind == N::Ident) type = base.name;
    if (base.kind == N::Dot && base.kids[0]->kind == N::Ident && base.kids[0]->name == u"System")
      type = u"System." + base.name;
    const bool is_class = base.kind == N::Ident && class_named(base.name, current_package());
    if (!is_type_name(type) && !is_class) return false;
    if (type.empty() || is_local(type)) return false;
    out_.put(u"$jsc.newArray(" + (jagged || is_class ? u"null" : default_value_of(type)) + u", [");
    args(*idx, 1);
    out_.put(jagged ? u"], true)" : u"])");
    return true;
  }

  void args(const Node &n, size_t from) {
    for (size_t i = from; i < n.kids.size(); ++i) {
      if (i > from) out_.put(u", ");
      expr(*n.kids[i], 1);
    }
  }

  void call(const Node &n) {
    const Node &callee = *n.kids[0];
    if (callee.kind == N::Super) {  // super(...): the base constructor on this object
      out_.put(u"$base.call(this");
      if (n.kids.size() > 1) out_.put(u", ");
      args(n, 1);
      out_.put(u")");
      return;
    }
    if (callee.kind == N::Dot && callee.kids[0]->kind == N::Super) {  // super.m(...)
      check_super_call(callee);
      out_.put(u"$base.prototype." + callee.name + u".call(" +
               std::u16string(nested_ > 0 ? u"$this" : u"this"));
      if (n.kids.size() > 1) out_.put(u", ");
      args(n, 1);
      out_.put(u")");
      return;
    }
    if (callee.kind == N::Ident && !is_local(callee.name) && !local_type(callee.name) &&
        is_primitive_conversion_call(callee.name) && n.kids.size() == 2) {
      out_.put(u"$jsc.cv." + conversion_of(callee.name) + u"(");
      expr(*n.kids[1], 1);
      out_.put(u")");
      return;
    }
    if (callee.kind == N::Dot && dynamic_ == 0) {
      if (const std::u16string path = free_path(*callee.kids[0]); !path.empty()) {
        // T.m(...) on a .NET type: the call site keeps the member it resolves to.
        out_.put(u"$jsc.sc(" + number(next_site()) + u", \"" + path + u"\", \"" + callee.name +
                 u"\"");
        if (n.kids.size() > 1) out_.put(u", ");
        args(n, 1);
        out_.put(u")");
        return;
      }
    }
    if (static_call(n)) return;
    expr(callee, 15);
    out_.put(u"(");
    args(n, 1);
    out_.put(u")");
  }

  // A call of an overloaded method of a known class whose argument types are known: the
  // overload is chosen here, by the declared types, not by the values at run time.
  bool static_call(const Node &n) {
    const Node &callee = *n.kids[0];
    const ClassDecl *owner = nullptr;
    const Member *m = nullptr;
    const Node *object = nullptr;  // null: the method is called on this class's own this
    if (callee.kind == N::Ident && cls_ && !is_local(callee.name) && dynamic_ == 0) {
      m = find_member(cls_, callee.name, &owner);
    } else if (callee.kind == N::Dot) {
      bool is_type = false;
      const ClassDecl *c = class_of(*callee.kids[0], &is_type);
      if (!c) return false;
      m = find_member(c, callee.name, &owner);
      if (m && m->is_static != is_type) return false;
      object = callee.kids[0].get();
    } else {
      return false;
    }
    if (!m || m->kind != MemberKind::Method) return false;
    check_access(owner, *m, callee.name, callee);
    std::u16string chosen = static_overload(owner, callee.name, n);
    // A method a derived class hides is still this class's own where this class is known.
    const bool hidden = !m->is_static && hidden_below(owner, callee.name);
    if (chosen.empty() && !hidden) return false;
    if (chosen.empty()) chosen = callee.name;
    if (hidden) {
      out_.put(path_of(*owner) + u".prototype." + chosen + u".call(");
      if (object)
        expr(*object, 1);
      else
        out_.put(nested_ > 0 ? u"$this" : u"this");
      if (n.kids.size() > 1) out_.put(u", ");
    } else {
      if (object)
        emit_dot(callee, chosen);
      else if (m->is_static)
        out_.put((owner == cls_ ? cls_->node->name : path_of(*owner)) + u"." + chosen);
      else
        out_.put((nested_ > 0 ? u"$this." : u"this.") + chosen);
      out_.put(u"(");
    }
    args(n, 1);
    out_.put(u")");
    return true;
  }

  // True when a class derived from owner declares name with hide.
  bool hidden_below(const ClassDecl *owner, const std::u16string &name) const {
    for (const ClassDecl *d : class_list_) {
      if (d == owner || !derives_from(d, owner)) continue;
      for (const auto &k : d->node->kids)
        if (k->kind == N::Function && k->name == name && (k->mods & kHide)) return true;
    }
    return false;
  }

  // super.m(...) reaches the nearest base that declares m: it must have a body there.
  void check_super_call(const Node &callee) {
    if (!cls_) return;
    size_t steps = 0;
    for (const ClassDecl *b = cls_->base; b && steps < 10000; b = b->base, ++steps) {
      bool declared = false, bodied = false;
      for (const auto &m : b->node->kids)
        if (m->kind == N::Function && m->name == callee.name && m->accessor.empty()) {
          declared = true;
          bodied = bodied || m->kids.size() > 1;
        }
      if (!declared) continue;
      if (!bodied)
        fail(callee, kIllegalUseOfSuper,
             u"'" + b->full + u"." + callee.name + u"' is abstract and cannot be called");
      return;
    }
  }

  void assignment(const Node &n) {
    const Node &target = *n.kids[0];
    if (target.kind == N::Index && target.kids.size() > 2) {  // a[i, j] = v
      out_.put(u"$jsc.mdset(");
      expr(*target.kids[0], 1);
      out_.put(u", [");
      args(target, 1);
      out_.put(u"], ");
      if (n.name == u"=") {
        expr(*n.kids[1], 1);
      } else {
        expr(target, 15);
        out_.put(u" " + n.name.substr(0, n.name.size() - 1) + u" (");
        expr(*n.kids[1], 1);
        out_.put(u")");
      }
      out_.put(u")");
      return;
    }
    if (target.kind == N::Dot) check_member_use(target, true);
    if (target.kind == N::Index && target.kids.size() == 2 && target.kids[1]->kind == N::String)
      check_literal_key(target);
    const std::u16string type = target_type(target);
    const std::u16string conv = conversion_of(type);
    this->target(target);
    if (conv.empty()) {
      out_.put(u" " + n.name + u" ");
      expr(*n.kids[1], 1);
      return;
    }
    // A typed target takes the converted value: x op= v is x = T(x op v).
    out_.put(u" = $jsc.cv." + conv + u"(");
    if (n.name == u"=") {
      expr(*n.kids[1], 1);
    } else {
      const std::u16string op = n.name.substr(0, n.name.size() - 1);
      expr(target, 15);
      out_.put(u" " + op + u" (");
      expr(*n.kids[1], 1);
      out_.put(u")");
    }
    out_.put(u")");
  }

  // obj["name"] = v on an instance of a class that is not expando: name must be a member.
  void check_literal_key(const Node &index) {
    bool is_type = false;
    const ClassDecl *c = class_of(*index.kids[0], &is_type);
    if (!c || is_type || c->is_expando() || c->node->kind != N::Class || !c->bases_known()) return;
    const std::u16string &lit = index.kids[1]->name;
    if (lit.size() < 2 || lit.find(u'\\') != std::u16string::npos) return;
    const std::u16string key = lit.substr(1, lit.size() - 2);
    if (!find_member(c, key))
      fail(index, kNoSuchMember, u"Objects of type '" + c->full + u"' do not have such a member");
  }

  // --- metadata -------------------------------------------------------------------------
  ClassInfo info_of(const ClassDecl &c) const {
    ClassInfo info;
    info.full_name = c.full;
    if (c.base) info.base = c.base->full;
    info.is_abstract = c.is_abstract || c.node->kind != N::Class;
    bool any_ctor = false, default_ctor = false;
    std::map<std::u16string, std::vector<const Node *>> sets;
    for (const auto &m : c.node->kids)
      if (m->kind == N::Function && m->name != c.node->name && m->accessor.empty() &&
          m->kids.size() == 2)
        sets[m->name].push_back(m.get());
    for (const auto &m : c.node->kids) {
      if (m->kind != N::Function || !m->accessor.empty()) continue;
      if (m->name == c.node->name) {
        any_ctor = true;
        if (m->kids[0]->kids.empty()) default_ctor = true;
        continue;
      }
      if (m->kids.size() != 2) {  // abstract: no body
        info.is_abstract = true;
        continue;
      }
      MethodInfo mi;
      mi.name = m->name;
      mi.js_name = js_name(*m, sets[m->name]);
      for (const auto &p : m->kids[0]->kids) {
        mi.params.push_back(p->rest ? u"Object[]" : clr_name_of(p->type));
        if (p->rest) mi.has_rest = true;
      }
      mi.result = m->type;
      mi.is_static = (m->mods & kStatic) != 0;
      mi.is_public = (m->mods & (kPrivate | kProtected | kInternal)) == 0;
      info.methods.push_back(std::move(mi));
    }
    info.has_default_constructor = !any_ctor || default_ctor;
    return info;
  }

  Out out_;
  std::map<std::u16string, std::unique_ptr<ClassDecl>> classes_;
  std::vector<ClassDecl *> class_list_;
  std::vector<std::pair<std::u16string, ClassDecl *>> order_;
  std::vector<std::u16string> packages_;
  std::vector<std::u16string> imports_;
  std::u16string package_;
  std::vector<Scope> scopes_;
  std::vector<std::u16string> results_;
  ClassDecl *cls_ = nullptr;
  ClassDecl *saved_class_ = nullptr;
  bool static_ctx_ = false;
  bool as_target_ = false;
  int dynamic_ = 0;  // inside code with eval or with
  int nested_ = 0;
};

}  // namespace

Program lower(const Node &program) { return Lowerer().run(program); }

}  // namespace kx::dotnet::jsc
