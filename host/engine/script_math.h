// The maths in double precision that scripts get besides the add-on's float functions.
#pragma once

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers every double function of <math.h> a script user expects, the constants PI, INF and
// NAN (no bare E: scripts name their own types E), and, for each name the float add-on also has,
// overloads for integer arguments, so that sqrt(2) and pow(2, 10) mean the double functions and
// abs(-3) stays an integer. False when a registration fails (the engine's message callback says
// why).
KX_EXPORT bool register_script_math(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
