// The as.predefined file: every type, function, enum, funcdef, typedef and global property a
// script can use, as AngelScript declarations with the reference's description as a comment, for
// editors whose AngelScript support learns a host's API from such a file.
#pragma once

#include <string>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

class ReferenceDocs;
struct RunOptions;

// The file's text for what the engine has registered and what its modules hold (the script
// library's functions and classes, which a script imports).
KX_EXPORT std::string predefined_text(AngelScript::asIScriptEngine *engine,
                                      const ReferenceDocs &docs);

// velloc --predefined: the host set up as for a script, the text to standard output.
// 0, or 1 with a message on stderr when the host cannot be set up.
KX_EXPORT int write_predefined(const RunOptions &options);

}  // namespace kx::host
