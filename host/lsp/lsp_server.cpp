#include "lsp/lsp_server.h"

#include <unistd.h>

#include <cerrno>

#include "cli/host_setup.h"
#include "cli/runner.h"
#include "lsp/language_features.h"
#include "lsp/script_diagnostics.h"
#include "lsp/script_view.h"

namespace kx::lsp {
namespace {

// Params that lack what a request needs.
struct BadParams {
  std::string what;
};

const nlohmann::json &member(const nlohmann::json &j, const char *name) {
  if (!j.is_object() || !j.contains(name)) throw BadParams{std::string("missing ") + name};
  return j[name];
}

std::string text_of(const nlohmann::json &j, const char *name) {
  const nlohmann::json &v = member(j, name);
  if (!v.is_string()) throw BadParams{std::string(name) + " must be a string"};
  return v.get<std::string>();
}

int int_of(const nlohmann::json &j, const char *name) {
  const nlohmann::json &v = member(j, name);
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > (1 << 30))
    throw BadParams{std::string(name) + " must be a whole number from 0"};
  return v.get<int>();
}

std::string uri_of(const nlohmann::json &params) {
  return text_of(member(params, "textDocument"), "uri");
}

Position position_of(const nlohmann::json &params) {
  const nlohmann::json &p = member(params, "position");
  return {int_of(p, "line"), int_of(p, "character")};
}

nlohmann::json notify(const char *method, nlohmann::json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

}  // namespace

LspServer::LspServer(AngelScript::asIScriptEngine *engine, ApiCatalog api)
    : engine_(engine), api_(std::move(api)) {}

std::vector<nlohmann::json> LspServer::handle(const RpcFrame &frame) {
  std::vector<nlohmann::json> out;
  if (!frame.ok) {
    out.push_back(error_response(frame.id, frame.error, frame.error_text));
    return out;
  }
  const nlohmann::json &m = frame.message;
  if (!m.contains("method")) return out;  // a response to nothing we asked
  const std::string method = m["method"].get<std::string>();
  const nlohmann::json params = m.value("params", nlohmann::json::object());
  const bool is_request = m.contains("id");
  try {
    if (!is_request) {
      notification(method, params, out);
      return out;
    }
    if (!initialized_ && method != "initialize") {
      out.push_back(error_response(frame.id, kServerNotInitialized, "initialize comes first"));
    } else if (shut_down_) {
      out.push_back(error_response(frame.id, kInvalidRequest, "the server has shut down"));
    } else if (method == "initialize" && initialized_) {
      out.push_back(error_response(frame.id, kInvalidRequest, "already initialized"));
    } else {
      nlohmann::json result = request(method, params);
      if (result.is_object() && result.contains("__unknown"))
        out.push_back(error_response(frame.id, kMethodNotFound, "unknown method " + method));
      else
        out.push_back({{"jsonrpc", "2.0"}, {"id", frame.id}, {"result", std::move(result)}});
    }
  } catch (const BadParams &e) {
    if (is_request) out.push_back(error_response(frame.id, kInvalidParams, e.what));
  } catch (const nlohmann::json::exception &e) {
    if (is_request) out.push_back(error_response(frame.id, kInvalidParams, e.what()));
  }
  return out;
}

nlohmann::json LspServer::request(const std::string &method, const nlohmann::json &params) {
  if (method == "initialize") {
    initialized_ = true;
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 1}, {"save", true}}},
              {"completionProvider", {{"triggerCharacters", {"."}}}},
              {"hoverProvider", true},
              {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
              {"documentSymbolProvider", true},
              {"definitionProvider", true}}},
            {"serverInfo", {{"name", "velloc"}, {"version", KX_VERSION}}}};
  }
  if (method == "shutdown") {
    shut_down_ = true;
    return nullptr;
  }
  using Feature = nlohmann::json (*)(const ApiCatalog &, const ScriptView &, size_t);
  Feature feature = method == "textDocument/completion"      ? completion
                    : method == "textDocument/hover"         ? hover
                    : method == "textDocument/signatureHelp" ? signature_help
                    : method == "textDocument/definition"    ? definition
                                                             : nullptr;
  if (feature) {
    const ScriptView view(store_, uri_to_path(uri_of(params)));
    return feature(api_, view, offset_at(view.main().text, position_of(params)));
  }
  if (method == "textDocument/documentSymbol")
    return document_symbols(ScriptView(store_, uri_to_path(uri_of(params))));
  return {{"__unknown", true}};
}

void LspServer::notification(const std::string &method, const nlohmann::json &params,
                             std::vector<nlohmann::json> &out) {
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shut_down_) return;
  if (method == "textDocument/didOpen") {
    const nlohmann::json &doc = member(params, "textDocument");
    store_.open(text_of(doc, "uri"), text_of(doc, "text"));
  } else if (method == "textDocument/didChange") {
    const std::string uri = uri_of(params);
    const nlohmann::json &changes = member(params, "contentChanges");
    if (!changes.is_array() || changes.empty()) throw BadParams{"contentChanges"};
    // Whole texts, the sync kind announced; a client that sends ranges anyway is served too.
    std::string text = store_.text(uri) ? *store_.text(uri) : std::string();
    for (const nlohmann::json &change : changes) {
      const std::string piece = text_of(change, "text");
      if (!change.contains("range")) {
        text = piece;
        continue;
      }
      const nlohmann::json &range = member(change, "range");
      const Position from = position_of({{"position", member(range, "start")}});
      const Position to = position_of({{"position", member(range, "end")}});
      const size_t a = offset_at(text, from), b = offset_at(text, to);
      if (b < a) throw BadParams{"a range that ends before it starts"};
      text.replace(a, b - a, piece);
    }
    store_.open(uri, std::move(text));
  } else if (method == "textDocument/didClose") {
    store_.close(uri_of(params));
  } else if (method != "textDocument/didSave") {
    return;  // initialized, $/cancelRequest, workspace notifications: nothing to do
  }
  publish(out);
}

void LspServer::publish(std::vector<nlohmann::json> &out) {
  std::map<std::string, std::vector<Diagnostic>> all;
  for (const auto &[uri, text] : store_.all()) {
    (void)text;
    for (auto &[path, list] : compile_diagnostics(engine_, store_, uri_to_path(uri))) {
      auto &merged = all[path_to_uri(path)];
      for (Diagnostic &d : list) {
        bool seen = false;
        for (const Diagnostic &e : merged) seen = seen || e == d;
        if (!seen) merged.push_back(std::move(d));
      }
    }
  }
  std::set<std::string> now;
  for (const auto &[uri, list] : all) {
    nlohmann::json diags = nlohmann::json::array();
    for (const Diagnostic &d : list)
      diags.push_back({{"range",
                        {{"start", {{"line", d.start.line}, {"character", d.start.character}}},
                         {"end", {{"line", d.end.line}, {"character", d.end.character}}}}},
                       {"severity", d.severity},
                       {"source", "velloc"},
                       {"message", d.message}});
    if (diags.empty() && !with_diagnostics_.count(uri) && !store_.text(uri)) continue;
    if (!diags.empty()) now.insert(uri);
    out.push_back(
        notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", diags}}));
  }
  for (const std::string &uri : with_diagnostics_)
    if (!all.count(uri))
      out.push_back(notify("textDocument/publishDiagnostics",
                           {{"uri", uri}, {"diagnostics", nlohmann::json::array()}}));
  with_diagnostics_ = std::move(now);
}

}  // namespace kx::lsp

namespace kx::host {
namespace {

bool write_all(int fd, const std::string &s) {
  size_t done = 0;
  while (done < s.size()) {
    const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int run_lsp(const RunOptions &options) {
  // The protocol owns standard output: anything else written there would break its frames.
  const int protocol = dup(STDOUT_FILENO);
  if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  PluginLoader loader;
  AngelScript::asIScriptEngine *engine = start_host(options, loader);
  if (!engine) {
    close(protocol);
    return 1;
  }
  int status = 1;
  {
    lsp::LspServer server(engine, lsp::ApiCatalog(engine, loader));
    lsp::MessageReader reader;
    char buf[65536];
    bool open = true;
    while (open && !server.exited()) {
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      reader.feed(buf, static_cast<size_t>(n));
      while (auto frame = reader.next()) {
        for (const nlohmann::json &m : server.handle(*frame))
          open = open && write_all(protocol, lsp::frame(m));
        if (server.exited()) break;
      }
    }
    if (server.exited()) status = server.exit_status();
  }
  close(protocol);
  stop_host(engine, loader);
  return status;
}

}  // namespace kx::host
