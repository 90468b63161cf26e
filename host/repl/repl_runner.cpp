// velloc without a script: one input from the command line, or a session on standard input.
#include <angelscript.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "abi/host_state.h"
#include "cli/host_setup.h"
#include "cli/runner.h"
#include "cli/signal_exit.h"
#include "repl/repl_completion.h"
#include "repl/repl_input.h"
#include "repl/repl_session.h"
#include "repl/repl_terminal.h"
#include "windows/view_sessions.h"
#include "windows/window_stop.h"

using namespace AngelScript;

namespace kx::host {
namespace {

// What the signal thread uses, guarded so that the session cannot end under it.
std::mutex g_hook;
ReplSession *g_session = nullptr;
bool g_terminal = false;  // the session reads a terminal (with g_wake to wake the reader)
int g_wake[2] = {-1, -1};

// Ctrl-C: the running input stops at its next statement, JScript code it runs stops at once,
// and a wait for a view ends. One that waits in a dialog reaches no statement until the dialog
// goes, so that dialog is cancelled when the input has not stopped soon; the views of earlier
// inputs stay. With no input running, a terminal's line is dropped; a session read from a pipe
// ends as a script would.
bool interrupt_session() {
  std::lock_guard lock(g_hook);
  ReplSession *session = g_session;
  if (!session) return false;
  if (!session->interrupt()) {
    if (!g_terminal) return false;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_wake[1], &byte, 1);
    return true;
  }
  request_interrupt();
  interrupt_window_scripts();
  for (int i = 0; i < 25 && session->running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (session->running()) cancel_host_dialogs();
  return true;
}

// Inputs line by line, without a prompt: each runs once its brackets and strings are closed.
int run_lines(ReplSession &session) {
  int status = 0;
  std::string input;
  for (std::string line; std::getline(std::cin, line);) {
    input += line + "\n";
    if (!input_complete(input)) continue;
    if (!session.run(input)) status = 1;
    input.clear();
    if (exit_requested()) return exit_status();
  }
  if (input.find_first_not_of(" \t\n") != std::string::npos && !session.run(input)) status = 1;
  return exit_requested() ? exit_status() : status;
}

}  // namespace

int run_session(const RunOptions &options) {
  PluginLoader loader;
  asIScriptEngine *engine = start_host(options, loader);
  if (!engine) return 1;
  int status = 1;
  {
    ReplSession session(engine, loader.program_module());
    if (session.ready()) {
      const bool terminal = !options.has_eval && isatty(STDIN_FILENO);
      {
        std::lock_guard lock(g_hook);
        g_terminal = terminal && pipe(g_wake) == 0;
        if (g_terminal)
          for (int fd : g_wake) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        g_session = &session;
      }
      set_interrupt_hook(interrupt_session);
      if (options.has_eval)
        status = session.run(options.eval) ? 0 : exit_requested() ? exit_status() : 1;
      else if (g_terminal)
        status = run_terminal(session, reference_index(engine, loader), g_wake[0]);
      else
        status = run_lines(session);
      std::fflush(stdout);
      {
        set_interrupt_hook(nullptr);  // from here Ctrl-C ends velloc, as after a script
        std::lock_guard lock(g_hook);
        g_session = nullptr;
        g_terminal = false;
        for (int &fd : g_wake) {
          if (fd >= 0) close(fd);
          fd = -1;
        }
      }
      // Views opened from the prompt stay until the session ends, then as after a script.
      finish_views(options.wait_views);
    }
  }
  stop_host(engine, loader);
  return status;
}

}  // namespace kx::host
