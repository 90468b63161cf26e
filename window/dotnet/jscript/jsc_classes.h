// The classes, interfaces and enums of one source as the lowering and the checks of class rules
// see them: declarations resolved to each other, members by name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "jsc_ast.h"

namespace kx::dotnet::jsc {

enum class MemberKind { Field, Method, Accessor };

struct Member {
  MemberKind kind = MemberKind::Field;
  bool is_static = false;
  uint32_t mods = 0;    // of the first declaration of the name
  std::u16string type;  // field type, or accessor type
};

struct ClassDecl {
  const Node *node = nullptr;
  std::u16string package;  // dotted, empty at top level
  std::u16string full;     // package + "." + name
  ClassDecl *base = nullptr;
  std::u16string base_expr;             // the base when it is not a class of this source
  std::vector<ClassDecl *> interfaces;  // implemented (or, for an interface, extended) ones
  bool foreign_interfaces = false;      // some implemented interface is not of this source
  std::map<std::u16string, Member> members;
  bool is_abstract = false;  // declared so, or left with members that have no body
  bool emitted = false;
  bool visiting = false;

  // Instances of an expando class, or of a class derived from one, take new properties.
  bool is_expando() const {
    size_t steps = 0;
    for (const ClassDecl *c = this; c && steps < 10000; c = c->base, ++steps)
      if (c->node->mods & kExpando) return true;
    return false;
  }
  // True when every base is a class of this source: what they declare is all known.
  bool bases_known() const {
    size_t steps = 0;
    for (const ClassDecl *c = this; c && steps < 10000; c = c->base, ++steps)
      if (!c->base_expr.empty()) return false;
    return true;
  }
};

// The .NET parameter types of a function declaration, "Object[]" for a rest parameter.
std::vector<std::u16string> signature_of(const Node &function);

// Class, interface and inheritance rules: what extends and implements what, abstract, final,
// override and hide. Throws CompileError at the first broken rule; sets is_abstract.
void check_class_rules(const std::vector<ClassDecl *> &classes);

}  // namespace kx::dotnet::jsc
