// Carrying the values of a module's global variables into the module built anew from the same
// declarations (and more): same-named variables get the old values, objects of script classes
// are made again of the new classes, member by member.
#pragma once

#include <string>
#include <vector>

namespace AngelScript {
class asIScriptModule;
}

namespace kx::host {

// Copies the variables of `from` into the same-named ones of `to`. The names of variables whose
// values could not be carried over (a type the copy does not know) come back.
std::vector<std::string> carry_over_variables(AngelScript::asIScriptModule *from,
                                              AngelScript::asIScriptModule *to);

}  // namespace kx::host
