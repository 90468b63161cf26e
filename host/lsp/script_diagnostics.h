// Diagnostics from the real compiler: a document built as a script (with its #include'd files,
// open ones as the editor has them) against everything the host registered.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kx_platform.h"
#include "lsp/document_store.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::lsp {

struct Diagnostic {
  Position start, end;
  int severity = 1;  // 1 error, 2 warning, 3 information
  std::string message;
  bool operator==(const Diagnostic &) const = default;
};

// The diagnostics of building the file at path, by the path of the file each points into (the
// file itself is always among them, with none when it compiles cleanly).
KX_EXPORT std::map<std::string, std::vector<Diagnostic>> compile_diagnostics(
    AngelScript::asIScriptEngine *engine, const DocumentStore &store, const std::string &path);

// "#include" names of a text, with the line (from 1) each stands on.
KX_EXPORT std::vector<std::pair<std::string, int>> include_names(const std::string &text);

// An included name resolved against the including file's folder.
KX_EXPORT std::string resolve_include(const std::string &from, const std::string &name);

}  // namespace kx::lsp
