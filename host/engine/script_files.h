// Files, folders and time for scripts: the `file`, `filesystem` and `datetime` types that scripts
// of every AngelScript host know. `datetime` is the add-on's own. `file` and `filesystem` keep the
// add-ons' declarations over classes of the host's: the add-ons leave errno 0 after a failure,
// report success from a close whose buffered bytes never reached the disk, and writeUInt with
// more than 8 bytes writes past its buffer.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

// Registers datetime, file and filesystem. False (with the engine's message callback told why)
// when a registration fails.
bool register_script_files(AngelScript::asIScriptEngine *engine);

// The two halves of it, one file each.
bool register_file_type(AngelScript::asIScriptEngine *engine);
bool register_filesystem_type(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
