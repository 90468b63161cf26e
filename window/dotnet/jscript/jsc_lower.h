// Lowers a parsed JScript .NET program to ECMAScript 5.1: classes become constructor functions
// with prototypes, packages nested objects, typed variables converted values; the generated
// code keeps each statement on its user's line where it can, and maps its lines back.
#pragma once

#include "jsc_ast.h"
#include "jsc_program.h"

namespace kx::dotnet::jsc {

// Throws CompileError for what parses but cannot compile (a base class that is itself, a
// class declared twice, ...).
Program lower(const Node &program);

}  // namespace kx::dotnet::jsc
