// Stopping a running script: breakpoints (with conditions), stepping over, in and out, pause,
// and uncaught exceptions. The script's thread waits in the engine's line callback while
// stopped and does there what the editor asks of the stopped frame (stack, variables,
// evaluation), so that only the script's thread ever touches the script.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "dap/dap_channel.h"
#include "dap/frame_variables.h"

namespace kx::dap {

struct Breakpoint {
  int line;
  std::string condition;  // empty: always
};

class ScriptDebugger {
 public:
  enum class Step { Continue, Over, In, Out };
  using Job = std::function<nlohmann::json(AngelScript::asIScriptContext *, FrameVariables &)>;

  explicit ScriptDebugger(Channel &channel) : channel_(channel) {}

  // From the editor's thread.
  void set_breakpoints(const std::string &path, std::vector<Breakpoint> list);
  void set_stop_on_uncaught(bool on) { stop_on_uncaught_ = on; }
  void stop_on_entry() { entry_ = true; }
  // False when the script is not stopped.
  bool resume(Step step);
  void pause() { pause_ = true; }
  // Ends the script: a stopped one goes on to its end at once, a running one at its next line.
  void abort();
  // Runs job on the script's thread while it is stopped; nothing when it is not.
  std::optional<nlohmann::json> when_stopped(Job job);
  // The message of the exception the script stopped at; empty otherwise.
  std::string exception_text() const;

  // Called on the script's thread before each stop is announced (the output written before it
  // goes out first).
  void before_stop(std::function<void()> f) { before_stop_ = std::move(f); }

  // On the script's thread.
  void attach(AngelScript::asIScriptContext *ctx, AngelScript::asIScriptEngine *engine,
              AngelScript::asIScriptModule *module);
  void detach();
  void on_line(AngelScript::asIScriptContext *ctx);
  void on_exception(AngelScript::asIScriptContext *ctx);

 private:
  void stop(AngelScript::asIScriptContext *ctx, const char *reason, const std::string &text);
  bool breakpoint_here(AngelScript::asIScriptContext *ctx, const std::string &section, int line);

  Channel &channel_;
  std::function<void()> before_stop_;
  AngelScript::asIScriptContext *ctx_ = nullptr;
  FrameVariables *variables_ = nullptr;

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::map<std::string, std::vector<Breakpoint>> breakpoints_;
  std::deque<std::pair<Job, std::function<void(nlohmann::json)>>> jobs_;
  bool stopped_ = false;
  bool go_ = false;
  std::string exception_;

  std::atomic<bool> pause_{false};
  std::atomic<bool> entry_{false};
  std::atomic<bool> aborting_{false};
  std::atomic<bool> stop_on_uncaught_{true};
  bool evaluating_ = false;  // a condition or an evaluation runs: its lines are no stops
  Step step_ = Step::Continue;
  unsigned step_depth_ = 0;
  int step_line_ = 0;
  std::string step_section_;
  // Where the last line callback was: a breakpoint stops on entering its line, not on every
  // statement of it.
  unsigned last_depth_ = 0;
  int last_line_ = 0;
  std::string last_section_;
};

}  // namespace kx::dap
