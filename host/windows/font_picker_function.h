// The host's script function for the window library's font picker.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers dictionary@ pick_font(const string &in title = "", const dictionary@ start = null).
bool register_font_picker(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
