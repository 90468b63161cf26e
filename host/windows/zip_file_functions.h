// zip_store_file and zip_extract_file for scripts: whole files into and out of zip archives.
#pragma once

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {

bool register_zip_file_functions(AngelScript::asIScriptEngine *engine);

}  // namespace kx::host
