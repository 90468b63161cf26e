// Runs one script with the plug-in loaded: what the velloc command does.
#pragma once

#include <string>
#include <vector>

#include "abi/host_location.h"
#include "kx_platform.h"

namespace kx::host {

struct RunOptions {
  std::string script;
  std::vector<std::string> args;
  std::string plugin;  // empty: KESTRIX32.so from the host library's folder
  bool no_plugin = false;
  std::vector<std::string> preload;  // libraries opened after the plug-in is registered
  bool wait_views = true;    // after main, wait until the user has closed the open data views
  bool test_hooks = false;   // also register the test suite's functions (test_hooks.h)
  bool interactive = false;  // read inputs from standard input even when it is no terminal
  bool has_eval = false;     // run `eval` as one input and end
  std::string eval;
};

// The script's exit status; 1 with one message on stderr when anything fails before or
// while it runs.
KX_EXPORT int run_script(const RunOptions &options);

// Runs inputs instead of a script file, in one session whose declarations stay: `eval` alone
// (velloc -e), or what standard input gives, with a prompt, line editing, history and completion
// when it is a terminal. 0, or 1 when the host could not be set up or an input failed (for
// -e the input, for standard input that is no terminal any of them).
KX_EXPORT int run_session(const RunOptions &options);

// Prints everything a script can call to standard output, one declaration a line: the host's
// and the plug-in's registered functions, the functions of the plug-in's module as import
// declarations, then the classes with their constructors, methods and properties, the enums
// with their values, funcdefs, typedefs and the module's classes (script_api.h).
// 0, or 1 with one message on stderr when the plug-in cannot be loaded.
KX_EXPORT int list_functions(const RunOptions &options);

// "velloc VERSION (AngelScript VERSION)".
KX_EXPORT std::string version_text();

}  // namespace kx::host
