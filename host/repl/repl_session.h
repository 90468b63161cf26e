// An interactive session: inputs run one after another in one script module, whose declarations
// and variables stay for the inputs that follow.
//
// Variables and functions are added to the module as they come. A type declaration (class,
// enum, interface, funcdef, typedef, namespace, import) cannot be added to a built module, so
// the module is built anew from every declaration so far, and the variables' values are carried
// over into it; a declaration that does not compile leaves the session as it was.
#pragma once

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "kx_platform.h"

namespace AngelScript {
class asIScriptEngine;
class asIScriptModule;
class asIScriptContext;
class asIScriptFunction;
}  // namespace AngelScript

namespace kx::host {

class KX_EXPORT ReplSession {
 public:
  // The engine must have the host's functions (and the plug-in's) registered already. The
  // functions and shared classes of module `library` (the plug-in's program, when it has one)
  // can be used by every input without an import or external declaration of its own; a name
  // the user declares himself hides the library's.
  explicit ReplSession(AngelScript::asIScriptEngine *engine, const std::string &library = "");
  ~ReplSession();
  ReplSession(const ReplSession &) = delete;
  ReplSession &operator=(const ReplSession &) = delete;

  // False when the session could not be set up (a message went to standard error).
  bool ready() const { return module_ != nullptr; }

  // Runs one whole input. An expression's value goes to standard output, a compile error or an
  // exception to standard error. True when the input compiled and ran to its end.
  bool run(const std::string &input);

  // From any thread: the running input stops at its next statement. True when one is running.
  bool interrupt();
  bool running() const { return running_.load(); }
  bool interrupted() const { return interrupt_.load(); }

  // What the session declared so far: variables, functions, types and enum values.
  std::vector<std::string> declared_names() const;

  // The methods and properties of the type of the session's variable `variable` (empty when
  // there is no such variable or its type has none).
  std::vector<std::string> member_names(const std::string &variable) const;

  // Called by the context's line callback.
  void check_interrupt(AngelScript::asIScriptContext *ctx);

 private:
  struct Piece {
    std::string keyword;  // class, enum, import, ... ("function" for a function)
    std::string name;
    std::string declaration;  // of a function: the engine's declaration, to replace it
    std::string text;
    int number;  // the input it came from
  };

  bool compiles_whole(const std::string &input);
  bool run_units(const std::string &input);
  bool run_declaration(const std::string &input, const std::string &name);
  bool run_function(const std::string &input);
  bool compile_function(const std::string &input);
  bool run_function_in_module(const std::string &input);
  bool run_variable(const std::string &input, const std::string &name);
  bool compile_variable(const std::string &input);
  bool run_statement(const std::string &input, bool show);
  bool execute(AngelScript::asIScriptFunction *fn);
  void find_library(const std::string &library);
  bool hide_library_name(const std::string &name);
  void show_library_name(const std::string &name);
  bool rebuild();
  std::string library_section(const std::vector<Piece> &types,
                              const std::vector<Piece> &functions) const;
  void close_progress();
  AngelScript::asIScriptModule *build_module(const std::vector<Piece> &types,
                                             const std::vector<Piece> &functions);
  std::string variable_declaration(unsigned index) const;
  static std::string section(int number);

  AngelScript::asIScriptEngine *engine_;
  AngelScript::asIScriptModule *module_ = nullptr;
  AngelScript::asIScriptContext *ctx_ = nullptr;
  std::vector<Piece> types_;      // type declarations and imports, in order
  std::vector<Piece> functions_;  // functions, in order
  std::vector<std::pair<std::string, std::string>> variables_;  // name, the input declaring it
  // What the library gives every input: a name and its declaration (an import or an external
  // declaration), and the names that the user's own declarations hide.
  std::vector<std::pair<std::string, std::string>> library_;
  std::set<std::string> hidden_;
  std::string typed_;  // the input as typed, for the lines messages point at
  std::string here_;   // the name of its section
  int inputs_ = 0;
  int generation_ = 0;
  std::atomic<bool> interrupt_{false};
  std::atomic<bool> running_{false};
};

}  // namespace kx::host
