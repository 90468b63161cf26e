// The type names the front end converts values to, and the .NET names that mean the same.
#pragma once

#include <string>
#include <string_view>

namespace kx::dotnet::jsc {

// The conversion of a type annotation: the name of its function in the run-time library
// ("int", "double", "String", ...), or empty when values are kept as they are (Object, class
// and .NET types, arrays).
std::u16string conversion_of(std::u16string_view type);

// True for the language's type names and their .NET equivalents (int, String, System.Int32).
bool is_type_name(std::u16string_view name);

// ECMAScript text of a typed variable's value before anything is assigned: 0, false, null.
// Untyped variables start undefined.
std::u16string default_value_of(std::u16string_view type);

// The .NET type a declared type stands for, for the binder: "Int32", "Double", "String",
// "Object", ... and the name itself for other types.
std::u16string clr_name_of(std::u16string_view type);

}  // namespace kx::dotnet::jsc
