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

// Binds every imported function; for each that does not resolve, a message names the function,
// its module and the line of the import (the first line of `files` importing it). False when one
// did not resolve.
bool bind_imports(AngelScript::asIScriptModule *module, const std::vector<std::string> &files);

}  // namespace kx::host
