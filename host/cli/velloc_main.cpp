// velloc: runs a script with the plug-in loaded, or lists what scripts can call.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cli/runner.h"
#include "cli/signal_exit.h"
#include "dap/dap_server.h"
#include "lsp/lsp_server.h"
#include "lsp/predefined_file.h"

namespace {

constexpr const char *kUsage =
    "usage: velloc [OPTIONS] SCRIPT [ARGS...]\n"
    "       velloc [OPTIONS] [-i]\n"
    "       velloc [OPTIONS] -e CODE [ARGS...]\n"
    "       velloc [--plugin PATH | --no-plugin] --list | --predefined | --lsp | --dap\n"
    "\n"
    "Runs SCRIPT, an AngelScript file with 'int main()' (its result is the exit status) or\n"
    "'void main()'. The script reads ARGS with get_args().\n"
    "\n"
    "Without a script, on a terminal, velloc opens an interactive session: each input is a\n"
    "statement, a declaration (variables, functions, classes, imports) or an expression, whose\n"
    "value is printed (a semicolon at its end runs it without printing); declarations stay for\n"
    "the inputs that follow, and the script library's functions need no import. Tab completes\n"
    "a name (a second Tab shows its declaration and description), Ctrl-C stops the running\n"
    "input or drops the line, Ctrl-D leaves. The history is kept in\n"
    "$XDG_DATA_HOME/velloc/history (~/.local/share/velloc/history).\n"
    "\n"
    "Options:\n"
    "  -i              a session even when standard input is no terminal: inputs are read line\n"
    "                  by line without a prompt; the status is 1 when any of them failed\n"
    "  -e CODE         run CODE as one input of a session and exit: 0, or 1 when it does not\n"
    "                  compile or raises an exception\n"
    "  --plugin PATH   load this plug-in instead of KESTRIX32.so beside the host library\n"
    "  --no-plugin     load no plug-in\n"
    "  --preload LIB   open LIB once the plug-in is registered; may be given more than once\n"
    "  --no-wait-views when main returns, close the data views the script opened instead of\n"
    "                  waiting until the user has closed them\n"
    "  --test-hooks    also give scripts the test suite's functions (host heap failures,\n"
    "                  captured host messages); never needed by ordinary scripts\n"
    "  --list          print everything a script can call, one declaration a line, and exit:\n"
    "                  functions (those of the plug-in's module as import declarations),\n"
    "                  classes with their constructors and methods, enum constants, funcdefs\n"
    "  --predefined    print an as.predefined file and exit: every type, function, enum,\n"
    "                  funcdef and typedef in AngelScript declarations, each with its\n"
    "                  description as a comment, for editors that read such a file\n"
    "  --lsp           serve the Language Server Protocol on standard input and output:\n"
    "                  diagnostics from the compiler, completion, hover, signature help,\n"
    "                  document symbols and go to definition for .vs scripts\n"
    "  --dap           serve the Debug Adapter Protocol on standard input and output: launch\n"
    "                  a script with its arguments, breakpoints (also conditional), stepping,\n"
    "                  pause, the stack, variables, evaluation in a frame, a stop on an\n"
    "                  uncaught exception; the script's output comes as output events\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this help and exit\n"
    "  --              end of the options: the next argument is the script\n"
    "\n"
    "Exit status: the script's result; 1 when it cannot run (the plug-in does not load, the\n"
    "script does not compile or an exception escapes); 2 for a wrong command line or a script\n"
    "that cannot be read.\n";

int usage_error(const std::string &what) {
  std::fprintf(stderr, "velloc: %s (velloc --help shows the usage)\n", what.c_str());
  return 2;
}

bool readable_file(const char *path) {
  struct stat st {};
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int main(int argc, char **argv) {
  kx::host::end_on_signals();
  kx::host::RunOptions options;
  bool list = false, predefined = false, lsp = false, dap = false;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "-i") {
      options.interactive = true;
      continue;
    }
    if (arg == "-e") {
      if (i + 1 >= argc) return usage_error("-e needs the code to run");
      options.has_eval = true;
      options.eval = argv[++i];
      ++i;
      break;  // what follows is the arguments of the code
    }
    if (arg.rfind("--", 0) != 0) break;
    if (arg == "--version") {
      std::printf("%s\n", kx::host::version_text().c_str());
      return 0;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--predefined") {
      predefined = true;
    } else if (arg == "--lsp") {
      lsp = true;
    } else if (arg == "--dap") {
      dap = true;
    } else if (arg == "--no-wait-views") {
      options.wait_views = false;
    } else if (arg == "--test-hooks") {
      options.test_hooks = true;
    } else if (arg == "--no-plugin") {
      options.no_plugin = true;
    } else if (arg == "--plugin" || arg == "--preload") {
      if (i + 1 >= argc) return usage_error(arg + " needs a path");
      if (arg == "--plugin")
        options.plugin = argv[++i];
      else
        options.preload.emplace_back(argv[++i]);
    } else {
      return usage_error("unknown option " + arg);
    }
  }
  if (list) {
    if (i < argc) return usage_error("--list takes no script");
    return kx::host::list_functions(options);
  }
  if (predefined || lsp || dap) {
    if (predefined + lsp + dap > 1) return usage_error("--predefined, --lsp and --dap go alone");
    if (i < argc)
      return usage_error(std::string(lsp   ? "--lsp"
                                     : dap ? "--dap"
                                           : "--predefined") +
                         " takes no script");
    if (dap) return kx::host::run_dap(options);
    return lsp ? kx::host::run_lsp(options) : kx::host::write_predefined(options);
  }
  if (options.has_eval) {
    for (; i < argc; ++i) options.args.emplace_back(argv[i]);
    return kx::host::run_session(options);
  }
  if (i >= argc) {
    if (options.interactive || isatty(STDIN_FILENO)) return kx::host::run_session(options);
    return usage_error("no script given");
  }
  if (options.interactive) return usage_error("-i takes no script");
  options.script = argv[i++];
  if (!readable_file(options.script.c_str())) {
    std::fprintf(stderr, "velloc: cannot read script %s\n", options.script.c_str());
    return 2;
  }
  for (; i < argc; ++i) options.args.emplace_back(argv[i]);
  return kx::host::run_script(options);
}
