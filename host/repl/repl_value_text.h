// How the prompt shows a value: numbers at full precision, strings quoted, arrays and
// dictionaries briefly, handles by their address.
#pragma once

#include <string>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// The text of the value of type `type_id` at `ref` (for a handle type, ref points to the handle).
KX_EXPORT std::string value_text(AngelScript::asIScriptEngine *engine, const void *ref,
                                 int type_id);

// The text quoted as a script would write it: "a\"b\n".
KX_EXPORT std::string quoted(const std::string &text);

}  // namespace kx::host
