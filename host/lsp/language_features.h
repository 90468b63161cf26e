// The answers of the language server's requests, over a document's view and the catalog; each
// returns the result member of the response (LSP's JSON shapes).
#pragma once

#include <nlohmann/json.hpp>

#include "kx_platform.h"
#include "lsp/api_catalog.h"
#include "lsp/script_view.h"

namespace kx::lsp {

KX_EXPORT nlohmann::json lsp_range(const std::string &text, size_t start, size_t end);

// textDocument/completion: names, or a type's members after a dot.
KX_EXPORT nlohmann::json completion(const ApiCatalog &api, const ScriptView &view, size_t offset);
// textDocument/hover: the declarations and descriptions of the name under the cursor.
KX_EXPORT nlohmann::json hover(const ApiCatalog &api, const ScriptView &view, size_t offset);
// textDocument/signatureHelp: the overloads of the call whose parentheses hold the cursor.
KX_EXPORT nlohmann::json signature_help(const ApiCatalog &api, const ScriptView &view,
                                        size_t offset);
// textDocument/documentSymbol: the main file's declarations as a tree.
KX_EXPORT nlohmann::json document_symbols(const ScriptView &view);
// textDocument/definition: where the script declares the name under the cursor.
KX_EXPORT nlohmann::json definition(const ApiCatalog &api, const ScriptView &view, size_t offset);

}  // namespace kx::lsp
