// The language server's reading of a script that is being typed, on any text at any cursor:
// declarations stay inside the text, and completion, hover, signature help and definition
// answer without failing.
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "lsp/language_features.h"

namespace {

void check(const std::vector<kx::lsp::Symbol> &symbols, const std::string &text) {
  for (const kx::lsp::Symbol &s : symbols) {
    KX_FUZZ_CHECK(s.start <= s.end && s.end <= text.size());
    KX_FUZZ_CHECK(s.name_start + s.name.size() <= text.size());
    KX_FUZZ_CHECK(text.compare(s.name_start, s.name.size(), s.name) == 0);
    check(s.children, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const uint16_t cursor = in.u16();
  std::string text(in.rest());
  // No #include: the files it would name are the machine's, not the input's.
  for (char &c : text)
    if (c == '#') c = ' ';
  kx::lsp::DocumentStore store;
  store.open("file:///fuzz/input.vs", text);
  const kx::lsp::ScriptView view(store, "/fuzz/input.vs");
  check(view.main().symbols, text);
  const kx::lsp::ApiCatalog api;
  const size_t offset = text.empty() ? 0 : cursor % (text.size() + 1);
  kx::lsp::completion(api, view, offset);
  kx::lsp::hover(api, view, offset);
  kx::lsp::signature_help(api, view, offset);
  kx::lsp::definition(api, view, offset);
  kx::lsp::document_symbols(view);
  return 0;
}
