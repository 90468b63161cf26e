#include "dap/script_debugger.h"

#include <angelscript.h>

#include <future>

using namespace AngelScript;

namespace kx::dap {
namespace {

void line_callback(asIScriptContext *ctx, void *self) {
  static_cast<ScriptDebugger *>(self)->on_line(ctx);
}

void exception_callback(asIScriptContext *ctx, void *self) {
  static_cast<ScriptDebugger *>(self)->on_exception(ctx);
}

}  // namespace

void ScriptDebugger::set_breakpoints(const std::string &path, std::vector<Breakpoint> list) {
  std::lock_guard<std::mutex> hold(lock_);
  breakpoints_[path] = std::move(list);
}

bool ScriptDebugger::resume(Step step) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!stopped_) return false;
  step_ = step;
  go_ = true;
  wake_.notify_all();
  return true;
}

void ScriptDebugger::abort() {
  aborting_ = true;
  std::lock_guard<std::mutex> hold(lock_);
  if (ctx_) ctx_->Abort();
  go_ = true;
  wake_.notify_all();
}

std::optional<nlohmann::json> ScriptDebugger::when_stopped(Job job) {
  std::promise<nlohmann::json> done;
  auto answer = done.get_future();
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (!stopped_ || go_) return std::nullopt;
    jobs_.emplace_back(std::move(job), [&done](nlohmann::json j) { done.set_value(std::move(j)); });
    wake_.notify_all();
  }
  return answer.get();
}

std::string ScriptDebugger::exception_text() const {
  std::lock_guard<std::mutex> hold(lock_);
  return stopped_ ? exception_ : "";
}

void ScriptDebugger::attach(asIScriptContext *ctx, asIScriptEngine *engine,
                            asIScriptModule *module) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    ctx_ = ctx;
  }
  variables_ = new FrameVariables(engine, module);
  ctx->SetLineCallback(asFUNCTION(line_callback), this, asCALL_CDECL);
  ctx->SetExceptionCallback(asFUNCTION(exception_callback), this, asCALL_CDECL);
  if (aborting_) ctx->Abort();
}

void ScriptDebugger::detach() {
  std::lock_guard<std::mutex> hold(lock_);
  if (ctx_) {
    ctx_->ClearLineCallback();
    ctx_->ClearExceptionCallback();
  }
  ctx_ = nullptr;
  delete variables_;
  variables_ = nullptr;
}

bool ScriptDebugger::breakpoint_here(asIScriptContext *ctx, const std::string &section, int line) {
  std::string condition;
  {
    std::lock_guard<std::mutex> hold(lock_);
    const auto it = breakpoints_.find(section);
    if (it == breakpoints_.end()) return false;
    bool found = false;
    for (const Breakpoint &b : it->second)
      if (b.line == line) {
        found = true;
        condition = b.condition;
        if (condition.empty()) break;
      }
    if (!found) return false;
  }
  if (condition.empty()) return true;
  std::string value;
  evaluating_ = true;
  const bool ok = variables_->evaluate(ctx, 1, condition, value);
  evaluating_ = false;
  if (!ok) {
    channel_.event("output",
                   {{"category", "console"},
                    {"output", "breakpoint condition '" + condition + "': " + value + "\n"}});
    return true;  // a condition that cannot be told stops, so that it can be mended
  }
  return value == "true";
}

void ScriptDebugger::on_line(asIScriptContext *ctx) {
  if (evaluating_) return;
  if (aborting_) {
    ctx->Abort();
    return;
  }
  const char *s = nullptr;
  const int line = ctx->GetLineNumber(0, nullptr, &s);
  const std::string section = s ? s : "";
  const unsigned depth = ctx->GetCallstackSize();
  const bool entered = line != last_line_ || depth != last_depth_ || section != last_section_;
  last_line_ = line;
  last_depth_ = depth;
  last_section_ = section;

  const char *reason = nullptr;
  if (entry_.exchange(false)) {
    reason = "entry";
  } else if (pause_.exchange(false)) {
    reason = "pause";
  } else if (entered && breakpoint_here(ctx, section, line)) {
    reason = "breakpoint";
  } else if (step_ != Step::Continue) {
    const bool moved = line != step_line_ || section != step_section_;
    if ((step_ == Step::In && (depth != step_depth_ || moved)) ||
        (step_ == Step::Over && (depth < step_depth_ || (depth == step_depth_ && moved))) ||
        (step_ == Step::Out && depth < step_depth_))
      reason = "step";
  }
  if (reason) stop(ctx, reason, "");
}

void ScriptDebugger::on_exception(asIScriptContext *ctx) {
  if (evaluating_ || aborting_ || !stop_on_uncaught_ || ctx->WillExceptionBeCaught()) return;
  stop(ctx, "exception", ctx->GetExceptionString() ? ctx->GetExceptionString() : "");
}

void ScriptDebugger::stop(asIScriptContext *ctx, const char *reason, const std::string &text) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (aborting_) return;
    stopped_ = true;
    go_ = false;
    exception_ = text;
  }
  nlohmann::json body = {{"reason", reason}, {"threadId", 1}, {"allThreadsStopped", true}};
  if (!text.empty()) body["text"] = body["description"] = text;
  if (before_stop_) before_stop_();
  channel_.event("stopped", body);
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [&] { return go_ || !jobs_.empty(); });
    while (!jobs_.empty()) {
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      hold.unlock();
      evaluating_ = true;
      nlohmann::json answer = job.first(ctx, *variables_);
      evaluating_ = false;
      job.second(std::move(answer));
      hold.lock();
    }
    if (go_) break;
  }
  stopped_ = false;
  go_ = false;
  exception_.clear();
  variables_->forget();
  const char *s = nullptr;
  step_line_ = ctx->GetLineNumber(0, nullptr, &s);
  step_section_ = s ? s : "";
  step_depth_ = ctx->GetCallstackSize();
}

}  // namespace kx::dap
