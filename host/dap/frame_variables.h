// What a stopped script looks like to the editor: its stack, the scopes and variables of each
// frame (locals, the object's members, globals, array elements, dictionary entries), and the
// value of an expression evaluated in a frame. Used on the script's thread while it is stopped.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace AngelScript {
class asIScriptEngine;
class asIScriptContext;
class asIScriptModule;
}  // namespace AngelScript

namespace kx::dap {

class FrameVariables {
 public:
  // Registers what evaluation needs in the engine; before the script's module is built.
  static bool prepare(AngelScript::asIScriptEngine *engine);

  FrameVariables(AngelScript::asIScriptEngine *engine, AngelScript::asIScriptModule *module)
      : engine_(engine), module_(module) {}

  nlohmann::json stack_trace(AngelScript::asIScriptContext *ctx) const;
  nlohmann::json scopes(AngelScript::asIScriptContext *ctx, int frame);
  // Null when the reference is unknown (they last until the script goes on).
  nlohmann::json variables(AngelScript::asIScriptContext *ctx, int reference);

  // The value's text, or false with the compiler's or the exception's message in text.
  bool evaluate(AngelScript::asIScriptContext *ctx, int frame, const std::string &expression,
                std::string &text);

  // The references handed out while stopped are no good once the script goes on.
  void forget() { refs_.clear(); }

 private:
  struct Ref {
    enum Kind { Locals, Globals, Value } kind;
    unsigned level;
    void *address;
    int type_id;
  };
  int remember(Ref r);
  nlohmann::json variable(const std::string &name, void *address, int type_id);
  // The names in scope at a level with their addresses and types, latest first, each name
  // once; with members, also those of the object of a method.
  struct Named {
    std::string name;
    void *address;
    int type_id;
  };
  std::vector<Named> in_scope(AngelScript::asIScriptContext *ctx, unsigned level,
                              bool members) const;

  AngelScript::asIScriptEngine *engine_;
  AngelScript::asIScriptModule *module_;
  std::vector<Ref> refs_;
};

}  // namespace kx::dap
