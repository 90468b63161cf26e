// auto_answer_dialogs: dialogs that answer themselves, for demonstrations and unattended runs.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers void auto_answer_dialogs(uint delay_ms, int count = -1).
bool register_dialog_answers(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
