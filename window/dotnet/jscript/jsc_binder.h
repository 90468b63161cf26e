// Chooses the method a call from outside runs, by the rules of .NET's default binder for the
// argument types a call can pass (UInt64, Int64, Double, String): an argument binds to a
// parameter of its own type, of a type it widens to, or Object; the most specific of the
// methods that bind wins, and the most derived class among equal ones.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "jsc_program.h"

namespace kx::dotnet::jsc {

struct Bound {
  const MethodInfo *method = nullptr;
};

// Argument types are the CLR names "UInt64", "Int64", "Double", "String". The error text
// names the exception the platform would throw.
std::variant<Bound, std::u16string> bind_method(const Program &program, const ClassInfo &cls,
                                                std::u16string_view name,
                                                const std::vector<std::u16string> &arg_types);

// The index of the most specific of methods that the argument types (CLR names) bind to, by
// the same rules; -1 when none binds or no one of them is more specific than all others.
int most_specific(const std::vector<MethodInfo> &methods,
                  const std::vector<std::u16string> &arg_types);

}  // namespace kx::dotnet::jsc
