// velloc --lsp: the Language Server Protocol over the real compiler and the host's API.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "kx_platform.h"
#include "lsp/api_catalog.h"
#include "lsp/document_store.h"
#include "lsp/json_rpc.h"

namespace AngelScript {
class asIScriptEngine;
}

namespace kx::host {
struct RunOptions;
}

namespace kx::lsp {

class KX_EXPORT LspServer {
 public:
  // The engine must have everything registered that scripts are built against.
  LspServer(AngelScript::asIScriptEngine *engine, ApiCatalog api);

  // One frame from the client: the messages to send back, in order.
  std::vector<nlohmann::json> handle(const RpcFrame &frame);

  bool exited() const { return exited_; }
  // After exit: 0 when shutdown came first, 1 otherwise.
  int exit_status() const { return shut_down_ ? 0 : 1; }

 private:
  nlohmann::json request(const std::string &method, const nlohmann::json &params);
  void notification(const std::string &method, const nlohmann::json &params,
                    std::vector<nlohmann::json> &out);
  void publish(std::vector<nlohmann::json> &out);

  AngelScript::asIScriptEngine *engine_;
  ApiCatalog api_;
  DocumentStore store_;
  std::set<std::string> with_diagnostics_;  // URIs whose last published list was not empty
  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
};

}  // namespace kx::lsp

namespace kx::host {

// Serves the protocol on standard input and output until the client says exit (or closes the
// input); what else would reach standard output goes to standard error instead. The exit
// status: 0 after shutdown and exit, 1 otherwise or when the host cannot be set up.
KX_EXPORT int run_lsp(const RunOptions &options);

}  // namespace kx::host
