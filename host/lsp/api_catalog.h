// What the host, the plug-in and the script library offer, arranged for the editor: global
// names with their declarations and descriptions, and the members of every class.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {
class PluginLoader;
}

namespace kx::lsp {

struct ApiEntry {
  enum Kind { Function, Class, Enum, EnumValue, Funcdef, Typedef, Method, Property, Keyword };
  Kind kind;
  std::string name;
  std::string declaration;  // as a script would write it (a module's function with its import)
  std::string summary;      // empty when the reference has none
};

class KX_EXPORT ApiCatalog {
 public:
  ApiCatalog() = default;
  ApiCatalog(AngelScript::asIScriptEngine *engine, const kx::host::PluginLoader &loader);

  // Global names starting with prefix, sorted; each name once (its overloads under it).
  std::vector<const std::vector<ApiEntry> *> globals(const std::string &prefix) const;
  const std::vector<ApiEntry> *global(const std::string &name) const;
  // Methods and properties of a class ("array" for any T[]), operators left out.
  const std::vector<ApiEntry> *members(const std::string &type) const;

 private:
  std::map<std::string, std::vector<ApiEntry>> globals_;
  std::map<std::string, std::vector<ApiEntry>> members_;
};

// The class a type's text names: "const string &in" -> "string", "int[]@" -> "array",
// "array<double>" -> "array", "ns::thing@" -> "thing".
KX_EXPORT std::string base_type(const std::string &type);

}  // namespace kx::lsp
