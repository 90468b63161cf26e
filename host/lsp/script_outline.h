// What a script declares, read from its text without compiling it (so that it works while the
// text does not compile): classes, interfaces, enums, namespaces, functions, variables and the
// parameters and locals of functions, with where each stands.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace kx::lsp {

struct Symbol {
  enum Kind {
    Namespace,
    Class,
    Interface,
    Enum,
    EnumValue,
    Function,
    Method,
    Variable,
    Field,
    Funcdef
  };
  Kind kind;
  std::string name;
  std::string declaration;       // the declaring text, on one line
  std::string type;              // a variable's type as written; a function's return type
  size_t start, end;             // bytes of the whole declaration
  size_t name_start;             // bytes of the name
  std::vector<Symbol> children;  // members; a function's parameters and locals (Variable)
};

// The top-level declarations in order. Never fails: what it cannot read it skips.
KX_EXPORT std::vector<Symbol> outline(const std::string &text);

}  // namespace kx::lsp
