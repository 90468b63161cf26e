// What the front end hands to the engine: ECMAScript text, the map from its lines back to the
// user's, and the classes with their methods' signatures for the calls from outside.
#pragma once

#include <string>
#include <vector>

#include "jsc_diagnostic.h"

namespace kx::dotnet::jsc {

struct MethodInfo {
  std::u16string name;     // as declared
  std::u16string js_name;  // the property the lowered code defines (differs for overloads)
  std::vector<std::u16string> params;  // declared types; "Object" where none is written
  std::u16string result;               // declared result type, empty where none is written
  bool is_static = false;
  bool is_public = true;
  bool has_rest = false;  // the last parameter takes the remaining arguments
};

struct ClassInfo {
  std::u16string full_name;  // Package.Class
  std::u16string base;       // full name of the base class when it is declared in the source
  std::vector<MethodInfo> methods;
  bool has_default_constructor = true;
  bool is_abstract = false;
};

struct Program {
  std::u16string code;             // ECMAScript 5.1 for Duktape
  std::vector<int> line_map;       // line_map[n - 1]: the user's line of generated line n
  std::vector<ClassInfo> classes;  // empty for plain ECMAScript sources
  bool lowered = false;            // false: code is the user's text as it is

  // The user's line of a generated line.
  int user_line(int generated) const {
    if (generated < 1 || line_map.empty()) return generated;
    if (static_cast<size_t>(generated) > line_map.size()) return line_map.back();
    return line_map[static_cast<size_t>(generated) - 1];
  }
  const ClassInfo *find_class(std::u16string_view full_name) const {
    for (const ClassInfo &c : classes)
      if (c.full_name == full_name) return &c;
    return nullptr;
  }
};

}  // namespace kx::dotnet::jsc
