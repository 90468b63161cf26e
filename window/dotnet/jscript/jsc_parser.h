// Recursive-descent parser of JScript .NET: ECMAScript 3 statements and expressions (with the
// ES5 additions Duktape accepts: accessors in object literals, reserved words as property
// names) plus classes, interfaces, enums, packages, import, modifiers and type annotations.
#pragma once

#include <string_view>

#include "jsc_ast.h"

namespace kx::dotnet::jsc {

struct ParseResult {
  NodePtr program;
  // True when the source uses anything beyond ECMAScript (classes, packages, import, types,
  // modifiers, enums): only then does it need lowering.
  bool extended = false;
};

// Throws CompileError at the first error.
ParseResult parse(std::u16string_view source);

}  // namespace kx::dotnet::jsc
