#include "dap/dap_server.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

#include "cli/host_setup.h"
#include "cli/runner.h"
#include "dap/dap_channel.h"
#include "dap/output_capture.h"
#include "dap/script_debugger.h"
#include "lsp/json_rpc.h"
#include "windows/view_sessions.h"

using namespace AngelScript;
using nlohmann::json;

namespace kx::dap {
namespace {

std::string real_path(const std::string &path) {
  char buf[PATH_MAX];
  return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

class Session {
 public:
  Session(Channel &channel, kx::host::RunOptions options)
      : channel_(channel), debugger_(channel), options_(std::move(options)) {}
  ~Session() { end(); }

  // False once the session is over.
  bool handle(const json &request);

 private:
  void start();
  void run_script();
  void end();

  Channel &channel_;
  ScriptDebugger debugger_;
  kx::host::RunOptions options_;
  bool launched_ = false, configured_ = false, started_ = false;
  std::thread script_;
};

bool Session::handle(const json &r) {
  const std::string command = r.value("command", "");
  const json args =
      r.contains("arguments") && r["arguments"].is_object() ? r["arguments"] : json::object();
  if (command == "initialize") {
    channel_.response(
        r,
        {{"supportsConfigurationDoneRequest", true},
         {"supportsConditionalBreakpoints", true},
         {"supportsEvaluateForHovers", true},
         {"supportsExceptionInfoRequest", true},
         {"supportsTerminateRequest", true},
         {"exceptionBreakpointFilters",
          json::array(
              {{{"filter", "uncaught"}, {"label", "Uncaught exceptions"}, {"default", true}}})}});
    channel_.event("initialized");
  } else if (command == "launch") {
    if (launched_) {
      channel_.failure(r, "a script is launched already");
      return true;
    }
    if (!args.contains("program") || !args["program"].is_string()) {
      channel_.failure(r, "launch needs \"program\", the script's path");
      return true;
    }
    options_.script = real_path(args["program"].get<std::string>());
    if (access(options_.script.c_str(), R_OK) != 0) {
      channel_.failure(r, "cannot read script " + options_.script);
      return true;
    }
    options_.args.clear();
    if (args.contains("args") && args["args"].is_array())
      for (const json &a : args["args"])
        if (a.is_string()) options_.args.push_back(a.get<std::string>());
    if (args.value("stopOnEntry", false)) debugger_.stop_on_entry();
    launched_ = true;
    channel_.response(r);
    start();
  } else if (command == "setBreakpoints") {
    const json source = args.value("source", json::object());
    const std::string path = real_path(source.value("path", ""));
    std::vector<Breakpoint> list;
    json verified = json::array();
    if (args.contains("breakpoints") && args["breakpoints"].is_array())
      for (const json &b : args["breakpoints"]) {
        if (!b.is_object() || !b.contains("line") || !b["line"].is_number_integer()) continue;
        list.push_back({b["line"].get<int>(), b.value("condition", "")});
        verified.push_back({{"verified", true}, {"line", list.back().line}});
      }
    debugger_.set_breakpoints(path, std::move(list));
    channel_.response(r, {{"breakpoints", verified}});
  } else if (command == "setExceptionBreakpoints") {
    bool uncaught = false;
    if (args.contains("filters") && args["filters"].is_array())
      for (const json &f : args["filters"]) uncaught = uncaught || f == "uncaught";
    debugger_.set_stop_on_uncaught(uncaught);
    channel_.response(r);
  } else if (command == "configurationDone") {
    configured_ = true;
    channel_.response(r);
    start();
  } else if (command == "threads") {
    channel_.response(r, {{"threads", json::array({{{"id", 1}, {"name", "main"}}})}});
  } else if (command == "stackTrace" || command == "scopes" || command == "variables" ||
             command == "evaluate" || command == "exceptionInfo") {
    const auto answer =
        debugger_.when_stopped([&](asIScriptContext *ctx, FrameVariables &in) -> json {
          if (command == "stackTrace") return in.stack_trace(ctx);
          if (command == "scopes") return in.scopes(ctx, args.value("frameId", 1));
          if (command == "variables") return in.variables(ctx, args.value("variablesReference", 0));
          if (command == "exceptionInfo") return json();
          std::string text;
          if (!in.evaluate(ctx, args.value("frameId", 1), args.value("expression", ""), text))
            return {{"error", text}};
          return {{"result", text}, {"variablesReference", 0}};
        });
    if (!answer) {
      channel_.failure(r, "the script is not stopped");
    } else if (command == "exceptionInfo") {
      channel_.response(r, {{"exceptionId", "exception"},
                            {"description", debugger_.exception_text()},
                            {"breakMode", "unhandled"}});
    } else if (answer->is_null()) {
      channel_.failure(r, "no such frame or variables reference");
    } else if (answer->contains("error")) {
      channel_.failure(r, (*answer)["error"].get<std::string>());
    } else {
      channel_.response(r, *answer);
    }
  } else if (command == "continue" || command == "next" || command == "stepIn" ||
             command == "stepOut") {
    const auto step = command == "continue" ? ScriptDebugger::Step::Continue
                      : command == "next"   ? ScriptDebugger::Step::Over
                      : command == "stepIn" ? ScriptDebugger::Step::In
                                            : ScriptDebugger::Step::Out;
    // The answer goes first: the next stop's event must come after it.
    channel_.response(r,
                      command == "continue" ? json{{"allThreadsContinued", true}} : json::object());
    debugger_.resume(step);
  } else if (command == "pause") {
    debugger_.pause();
    channel_.response(r);
  } else if (command == "terminate" || command == "disconnect") {
    end();
    channel_.response(r);
    return command == "terminate";
  } else {
    channel_.failure(r, "unknown request " + command);
  }
  return true;
}

void Session::start() {
  if (!launched_ || !configured_ || started_) return;
  started_ = true;
  script_ = std::thread([this] { run_script(); });
}

void Session::end() {
  debugger_.abort();
  if (script_.joinable()) script_.join();
}

void Session::run_script() {
  int status = 1;
  {
    OutputCapture capture([this](const std::string &category, const std::string &text) {
      channel_.event("output", {{"category", category}, {"output", text}});
    });
    kx::host::PluginLoader loader;
    asIScriptEngine *engine = kx::host::start_host(options_, loader);
    if (engine) {
      CScriptBuilder builder;
      if (!FrameVariables::prepare(engine)) {
        std::fprintf(stderr, "velloc: cannot set up the debugger\n");
      } else if (builder.StartNewModule(engine, "main") < 0 ||
                 builder.AddSectionFromFile(options_.script.c_str()) < 0 ||
                 builder.BuildModule() < 0) {
        std::fprintf(stderr, "velloc: %s does not compile\n", options_.script.c_str());
      } else if (engine->GetModule("main")->BindAllImportedFunctions() < 0) {
        std::fprintf(stderr, "velloc: %s: an imported function is not in its module\n",
                     options_.script.c_str());
      } else {
        asIScriptModule *mod = engine->GetModule("main");
        asIScriptFunction *fn = mod->GetFunctionByDecl("int main()");
        const bool returns_int = fn != nullptr;
        if (!fn) fn = mod->GetFunctionByDecl("void main()");
        asIScriptContext *ctx = fn ? engine->CreateContext() : nullptr;
        if (!fn)
          std::fprintf(stderr, "velloc: %s: no 'int main()' or 'void main()'\n",
                       options_.script.c_str());
        if (ctx && ctx->Prepare(fn) >= 0) {
          debugger_.before_stop([&capture] { capture.drain(); });
          debugger_.attach(ctx, engine, mod);
          const int r = ctx->Execute();
          if (r == asEXECUTION_FINISHED) {
            status = returns_int ? static_cast<int>(ctx->GetReturnDWord()) : 0;
          } else if (r == asEXECUTION_EXCEPTION) {
            const char *section = nullptr;
            int col = 0;
            const int line = ctx->GetExceptionLineNumber(&col, &section);
            std::fprintf(stderr, "%s:%d:%d: exception: %s\n", section ? section : "?", line, col,
                         ctx->GetExceptionString());
          }
          debugger_.detach();
          debugger_.before_stop(nullptr);
        }
        if (ctx) ctx->Release();
      }
      std::fflush(stdout);
      kx::host::finish_views(false);  // a debug session's windows end with it
      kx::host::stop_host(engine, loader);
    }
  }
  channel_.event("exited", {{"exitCode", status}});
  channel_.event("terminated");
}

}  // namespace
}  // namespace kx::dap

namespace kx::host {

int run_dap(const RunOptions &options) {
  const int protocol = dup(STDOUT_FILENO);
  if (protocol < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  int status = 0;
  {
    dap::Channel channel(protocol);
    dap::Session session(channel, options);
    lsp::MessageReader reader;
    char buf[65536];
    bool going = true;
    while (going && channel.open()) {
      const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      reader.feed(buf, static_cast<size_t>(n));
      while (going) {
        const auto raw = reader.next_raw();
        if (!raw) break;
        json request = raw->ok ? json::parse(raw->body, nullptr, false) : json();
        if (!raw->ok || request.is_discarded() || !request.is_object() ||
            request.value("type", "") != "request" || !request.contains("command") ||
            !request["command"].is_string()) {
          channel.failure(request.is_object() ? request : json(),
                          raw->ok ? "not a request" : raw->error);
          continue;
        }
        try {
          going = session.handle(request);
        } catch (const json::exception &e) {
          channel.failure(request, std::string("bad arguments: ") + e.what());
        }
      }
    }
  }
  close(protocol);
  return status;
}

}  // namespace kx::host
