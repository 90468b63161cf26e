// Everything a script can call or name, read back from a set-up engine: what velloc --list prints
// and what the reference generator describes.
#pragma once

#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

struct ApiItem {
  enum Kind {
    Function,
    Class,
    Constructor,
    Method,
    Operator,
    Property,
    Enum,
    EnumValue,
    Funcdef,
    Typedef
  };
  Kind kind;
  std::string owner;        // the class or enum of a member; empty otherwise
  std::string module;       // the script module that holds it; empty for registered items
  std::string declaration;  // as the engine writes it, with parameter names
  std::string line;         // one line of velloc --list
};

// Global functions and properties, then the functions of script modules, then the registered types
// with their members, enums with their values, funcdefs and typedefs, then the classes of script
// modules.
KX_EXPORT std::vector<ApiItem> script_api(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
