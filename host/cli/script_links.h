// The links of a script to other files and modules: #include files and imported functions, with
// messages that name what is missing and the line that asked for it.
#pragma once

#include <string>
#include <vector>

namespace AngelScript {
class CScriptBuilder;
class asIScriptModule;
}  // namespace AngelScript

namespace kx::host {

// Includes are read relative to the including file's folder; one that cannot be read is reported
// as "FILE:LINE:COL: error: cannot open the included file 'NAME' (PATH)".
void resolve_includes(AngelScript::CScriptBuilder &builder);

// An imported function that did not resolve.
struct UnboundImport {
  std::string declaration;  // as the engine writes it
  std::string name;         // the function's name
  std::string module;       // the module it names
  bool module_loaded;       // false: no module of that name
  // "the imported function 'DECL' is not in module "M"" or "... names module "M", which is not
  // loaded".
  std::string message() const;
};

// Binds every imported function of the module; those that do not resolve come back.
std::vector<UnboundImport> bind_each_import(AngelScript::asIScriptModule *module);

// Binds every imported function; for each that does not resolve, a message names the function,
// its module and the line of the import (the first line of `files` importing it). False when one
// did not resolve.
bool bind_imports(AngelScript::asIScriptModule *module, const std::vector<std::string> &files);

}  // namespace kx::host
