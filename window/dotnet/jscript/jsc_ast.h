// The syntax tree of a JScript .NET source. One node type for every construct: what its
// fields hold depends on its kind (see each kind).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kx::dotnet::jsc {

enum class N : uint8_t {
  // Declarations and statements.
  Program,     // kids: statements
  Package,     // name: dotted name; kids: declarations
  Import,      // name: dotted name
  Class,       // name; base: dotted base or empty; extra: implemented interfaces; kids: members
  Interface,   // name; extra: base interfaces; kids: members (functions without body)
  Enum,        // name; type: underlying type; kids: EnumMember
  EnumMember,  // name; kids: [value] or none
  Function,    // name (may be empty); type: result; accessor: "get"/"set"/""; kids: [Params, Block]
               // (Block missing for abstract and interface members)
  Params,      // kids: Param
  Param,       // name; type; rest: a "...name" parameter
  Var,         // name: "var" or "const"; kids: VarDecl
  VarDecl,     // name; type; kids: [initializer] or none
  StaticInit,  // kids: [Block]
  Block,       // kids: statements
  ExprStmt,    // kids: [expr]
  If,          // kids: [test, then, else?]
  For,         // kids: [init, test, update, body] (Empty where absent)
  ForIn,       // kids: [Var or target, object, body]
  While,       // kids: [test, body]
  DoWhile,     // kids: [body, test]
  Return,      // kids: [expr] or none
  Break,       // name: label or empty
  Continue,    // name: label or empty
  Throw,       // kids: [expr]
  Try,         // name: catch variable; type: its type; kids: [block, catch block or Empty,
               //   finally block or Empty]
  Switch,      // kids: [discriminant, Case...]
  Case,        // name: "default" for the default clause; kids: [test or Empty, statements...]
  Label,       // name; kids: [statement]
  With,        // kids: [object, body]
  Debugger,
  Empty,
  // Expressions.
  Ident,   // name
  Number,  // name: the literal as written
  String,  // name: the literal as written, with its quotes
  Regex,   // name: the literal as written
  This,
  Super,
  Null,
  True,
  False,
  Array,     // kids: elements (Empty for a hole)
  Object,    // kids: Prop
  Prop,      // name: key as written; accessor: "get"/"set"/""; kids: [value]
  FuncExpr,  // like Function
  Unary,     // name: operator; kids: [operand]
  Update,    // name: "++" or "--"; prefix; kids: [operand]
  Binary,    // name: operator (logical ones included); kids: [left, right]
  Assign,    // name: operator; kids: [target, value]
  Cond,      // kids: [test, then, else]
  Call,      // kids: [callee, args...]
  New,       // kids: [callee, args...]
  Dot,       // name: member; kids: [object]
  Index,     // kids: [object, index...] (more than one index for T[,] types)
  Comma,     // kids: [left, right]
};

// Modifiers of declarations.
enum Mod : uint32_t {
  kPublic = 1,
  kPrivate = 2,
  kProtected = 4,
  kInternal = 8,
  kStatic = 16,
  kAbstract = 32,
  kFinal = 64,
  kOverride = 128,
  kHide = 256,
  kExpando = 512,
};

struct Node {
  N kind;
  int line = 1;
  int column = 1;
  std::u16string name;
  std::u16string type;
  std::u16string base;
  std::u16string accessor;
  std::vector<std::u16string> extra;
  uint32_t mods = 0;
  bool prefix = false;
  bool rest = false;
  std::vector<std::unique_ptr<Node>> kids;

  Node(N k, int l, int c) : kind(k), line(l), column(c) {}
  Node *kid(size_t i) const { return i < kids.size() ? kids[i].get() : nullptr; }
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace kx::dotnet::jsc
