// The JScript .NET front end: source text in, ECMAScript for Duktape (or a compile message)
// out.
#pragma once

#include <optional>
#include <string_view>

#include "jsc_diagnostic.h"
#include "jsc_program.h"

namespace kx::dotnet::jsc {

struct FrontEndResult {
  std::optional<Program> program;  // set on success
  Diagnostic error;                // the first message otherwise
};

// A source that uses nothing beyond ECMAScript is handed on as it is (the program's code is the
// source itself, not lowered) unless always_lower is set (expressions that may name .NET types).
FrontEndResult compile(std::u16string_view source, bool always_lower = false);

}  // namespace kx::dotnet::jsc
