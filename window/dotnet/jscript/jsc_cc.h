// Conditional compilation: @cc_on, @set @name = value, @if / @elif / @else / @end, and the
// variables (@_jscript, @_jscript_version, ...) replaced by their values, on the token list
// before it is parsed.
#pragma once

#include <vector>

#include "jsc_lexer.h"

namespace kx::dotnet::jsc {

// Returns the tokens that remain; true in *used when the source used conditional compilation.
// Throws CompileError.
std::vector<Token> preprocess(std::vector<Token> tokens, bool *used);

}  // namespace kx::dotnet::jsc
