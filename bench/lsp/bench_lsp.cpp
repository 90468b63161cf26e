// The language server's answers for a 1,000-line script, with the plug-in's and the script
// library's API registered: a change (the whole text compiled, diagnostics published) and the
// requests an editor sends while one types. Each should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/host_engine.h"
#include "cli/plugin_loader.h"
#include "lsp/lsp_server.h"

namespace {

using nlohmann::json;

// Classes, functions and a main that uses them, 1,000 lines in all.
std::string script() {
  std::string s;
  int lines = 0;
  for (int i = 0; lines < 960; ++i) {
    s += "class Item" + std::to_string(i) +
         " {\n  double weight;\n  string label;\n"
         "  double scaled(double by) const { return weight * by; }\n}\n\n"
         "double total" +
         std::to_string(i) + "(const Item" + std::to_string(i) +
         "[]@ items) {\n"
         "  double sum = 0;\n  for (uint k = 0; k < items.length(); ++k)\n"
         "    sum += items[k].scaled(math_erf_inv(0.5));\n  return sum;\n}\n\n";
    lines += 13;
  }
  s += "void main() {\n";
  for (lines += 1; lines < 999; ++lines) s += "  print(\"line\" + total0(array<Item0>()));\n";
  s += "}\n";
  return s;
}

kx::lsp::RpcFrame message(json m) {
  m["jsonrpc"] = "2.0";
  kx::lsp::RpcFrame f;
  f.ok = true;
  f.id = m.value("id", json());
  f.message = std::move(m);
  return f;
}

struct Host {
  Host() {
    engine = kx::host::create_engine({});
    if (!loader.load(std::string(KX_BUILD_DIR) + "/lib/KESTRIX32.so", engine)) std::abort();
    server = new kx::lsp::LspServer(engine, kx::lsp::ApiCatalog(engine, loader));
    server->handle(message({{"id", 0}, {"method", "initialize"}, {"params", json::object()}}));
    text = script();
    server->handle(message(
        {{"method", "textDocument/didOpen"},
         {"params",
          {{"textDocument",
            {{"uri", uri}, {"languageId", "angelscript"}, {"version", 1}, {"text", text}}}}}}));
  }
  json at(const char *method, int line, int character) {
    return message({{"id", 1},
                    {"method", method},
                    {"params",
                     {{"textDocument", {{"uri", uri}}},
                      {"position", {{"line", line}, {"character", character}}}}}})
        .message;
  }
  AngelScript::asIScriptEngine *engine;
  kx::host::PluginLoader loader;
  kx::lsp::LspServer *server;
  std::string text;
  const std::string uri = "file:///bench/script.vs";
};

Host &host() {
  static Host h;
  return h;
}

void BM_ChangeAndDiagnostics(benchmark::State &state) {
  Host &h = host();
  int version = 2;
  for (auto _ : state) {
    auto out =
        h.server->handle(message({{"method", "textDocument/didChange"},
                                  {"params",
                                   {{"textDocument", {{"uri", h.uri}, {"version", version++}}},
                                    {"contentChanges", json::array({{{"text", h.text}}})}}}}));
    if (out.empty() || !out.back()["params"]["diagnostics"].empty())
      state.SkipWithError("no clean build");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ChangeAndDiagnostics)->Unit(benchmark::kMillisecond);

// Requests at the end of the script, where every declaration before is visible.
void BM_Request(benchmark::State &state, const char *method, int line, int character) {
  Host &h = host();
  kx::lsp::RpcFrame f;
  f.ok = true;
  f.id = 1;
  f.message = h.at(method, line, character);
  for (auto _ : state) {
    auto out = h.server->handle(f);
    if (out.size() != 1 || !out[0].contains("result") || out[0]["result"].is_null() ||
        (out[0]["result"].contains("items") && out[0]["result"]["items"].empty()))
      state.SkipWithError("no answer");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK_CAPTURE(BM_Request, completion, "textDocument/completion", 997, 4)
    ->Unit(benchmark::kMillisecond);
// After "items[k]." in the first function: the members of an array's element, a script class.
BENCHMARK_CAPTURE(BM_Request, member_completion, "textDocument/completion", 9, 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Request, hover, "textDocument/hover", 997, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Request, signature_help, "textDocument/signatureHelp", 997, 27)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Request, document_symbols, "textDocument/documentSymbol", 0, 0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Request, definition, "textDocument/definition", 997, 19)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
