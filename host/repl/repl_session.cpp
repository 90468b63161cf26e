#include "repl/repl_session.h"

#include <angelscript.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "abi/host_state.h"
#include "cli/script_links.h"
#include "engine/script_engine.h"
#include "repl/repl_carry_over.h"
#include "repl/repl_input.h"
#include "repl/repl_value_text.h"

using namespace AngelScript;

namespace kx::host {
namespace {

constexpr const char *kInput = "input";

struct Message {
  std::string section;
  int row, col;
  asEMsgType type;
  std::string text;
};

// Takes the engine's messages while it lives, instead of writing them out at once: an input is
// tried in more than one form and only the one that counts is reported.
class MessageCapture {
 public:
  explicit MessageCapture(asIScriptEngine *e) : engine_(e) {
    e->SetMessageCallback(asFUNCTION(take), this, asCALL_CDECL);
  }
  ~MessageCapture() { set_default_message_callback(engine_); }
  std::vector<Message> messages;

 private:
  static void take(const asSMessageInfo *m, void *self) {
    static_cast<MessageCapture *>(self)->messages.push_back(
        {m->section ? m->section : "", m->row, m->col, m->type, m->message ? m->message : ""});
  }
  asIScriptEngine *engine_;
};

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The compiler's messages, each with the line of the input it points at. Those about the input
// just typed say "input"; those about an earlier one (a function it declared, met again in a
// rebuild) say "input N", N counting from the first.
void report(const std::vector<Message> &messages, const std::string &input,
            const std::string &here) {
  const std::vector<std::string> lines = lines_of(input);
  for (Message m : messages) {
    if (m.section == here) m.section = kInput;
    // Past the input's end (the wrapper's closing lines): at the end of its last line.
    if (m.section == kInput && m.row > static_cast<int>(lines.size()) && !lines.empty()) {
      m.row = static_cast<int>(lines.size());
      m.col = static_cast<int>(lines.back().size()) + 1;
    }
    // The wrappers the input was compiled in are no business of the user's.
    if (m.type == asMSGTYPE_INFORMATION && m.text.rfind("Compiling ", 0) == 0) continue;
    const char *kind = m.type == asMSGTYPE_ERROR     ? "error"
                       : m.type == asMSGTYPE_WARNING ? "warning"
                                                     : "info";
    if (m.section.empty() || m.row <= 0) {
      std::fprintf(stderr, "%s: %s\n", kind, m.text.c_str());
      continue;
    }
    std::fprintf(stderr, "%s:%d:%d: %s: %s\n", m.section.c_str(), m.row, m.col, kind,
                 m.text.c_str());
    if (m.section != kInput) continue;
    if (m.row > static_cast<int>(lines.size()) || m.col <= 0) continue;
    const std::string &line = lines[m.row - 1];
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string caret;
    for (int i = 1; i < m.col && i <= static_cast<int>(line.size()); ++i)
      caret += line[i - 1] == '\t' ? '\t' : ' ';
    std::fprintf(stderr, "  %s\n  %s^\n", line.c_str(), caret.c_str());
  }
}

bool has_errors(const std::vector<Message> &messages) {
  for (const Message &m : messages)
    if (m.type == asMSGTYPE_ERROR) return true;
  return false;
}

ReplSession *g_showing = nullptr;

// The expression wrapper hands its value here.
void show_value(void *ref, int type_id) {
  if (!g_showing || g_showing->interrupted()) return;  // what a Ctrl-C cut short is not shown
  asIScriptContext *ctx = asGetActiveContext();
  const std::string text = value_text(ctx->GetEngine(), ref, type_id);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void line_callback(asIScriptContext *ctx, void *self) {
  static_cast<ReplSession *>(self)->check_interrupt(ctx);
}

asIScriptContext *request_context(asIScriptEngine *engine, void *self) {
  asIScriptContext *ctx = engine->CreateContext();
  if (ctx) ctx->SetLineCallback(asFUNCTION(line_callback), self, asCALL_CDECL);
  return ctx;
}

void return_context(asIScriptEngine *, asIScriptContext *ctx, void *) { ctx->Release(); }

void report_exception(asIScriptContext *ctx, const std::string &here) {
  const char *section = nullptr;
  int col = 0;
  const int row = ctx->GetExceptionLineNumber(&col, &section);
  const asIScriptFunction *fn = ctx->GetExceptionFunction();
  const std::string where = fn && std::string(fn->GetName()).rfind("__repl", 0) != 0
                                ? std::string(" in ") + fn->GetDeclaration()
                                : "";
  const std::string where_from = !section || here == section ? kInput : section;
  std::fprintf(stderr, "%s:%d:%d: exception%s: %s\n", where_from.c_str(), row, col, where.c_str(),
               ctx->GetExceptionString());
}

// Whether the word occurs more than once in the text as a whole identifier.
bool mentions_twice(const std::string &text, const std::string &word) {
  const auto ident = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
  };
  int count = 0;
  for (size_t at = text.find(word); !word.empty() && at != std::string::npos;
       at = text.find(word, at + 1)) {
    const bool starts = at == 0 || !ident(text[at - 1]);
    const bool ends = at + word.size() >= text.size() || !ident(text[at + word.size()]);
    if (starts && ends && ++count > 1) return true;
  }
  return false;
}

bool default_constructible(asITypeInfo *t) {
  if (t->GetFlags() & (asOBJ_TEMPLATE | asOBJ_POD)) return true;
  for (asUINT i = 0; i < t->GetFactoryCount(); ++i)
    if (t->GetFactoryByIndex(i)->GetParamCount() == 0) return true;
  for (asUINT i = 0; i < t->GetBehaviourCount(); ++i) {
    asEBehaviours b;
    const asIScriptFunction *f = t->GetBehaviourByIndex(i, &b);
    if (b == asBEHAVE_CONSTRUCT && f->GetParamCount() == 0) return true;
  }
  return false;
}

}  // namespace

ReplSession::ReplSession(asIScriptEngine *engine, const std::string &library) : engine_(engine) {
  if (engine_->RegisterGlobalFunction("void __repl_show(?&in)", asFUNCTION(show_value),
                                      asCALL_CDECL) < 0 &&
      engine_->GetGlobalFunctionByDecl("void __repl_show(?&in)") == nullptr) {
    std::fprintf(stderr, "velloc: cannot set up the session\n");
    return;
  }
  engine_->SetContextCallbacks(request_context, return_context, this);
  ctx_ = engine_->CreateContext();
  if (!ctx_) return;
  ctx_->SetLineCallback(asFUNCTION(line_callback), this, asCALL_CDECL);
  find_library(library);
  module_ = build_module({}, {});
}

void ReplSession::find_library(const std::string &library) {
  asIScriptModule *lib =
      library.empty() ? nullptr : engine_->GetModule(library.c_str(), asGM_ONLY_IF_EXISTS);
  if (!lib) return;
  const auto global = [](const char *ns) { return !ns || !*ns; };
  // Types first: the imports may name them.
  std::vector<std::pair<std::string, std::string>> items;
  for (asUINT i = 0; i < lib->GetObjectTypeCount(); ++i) {
    asITypeInfo *t = lib->GetObjectTypeByIndex(i);
    if ((t->GetFlags() & asOBJ_SHARED) && global(t->GetNamespace()))
      items.emplace_back(t->GetName(), std::string("external shared class ") + t->GetName() + ";");
  }
  for (asUINT i = 0; i < lib->GetEnumCount(); ++i) {
    asITypeInfo *t = lib->GetEnumByIndex(i);
    if ((t->GetFlags() & asOBJ_SHARED) && global(t->GetNamespace()))
      items.emplace_back(t->GetName(), std::string("external shared enum ") + t->GetName() + ";");
  }
  for (asUINT i = 0; i < lib->GetFunctionCount(); ++i) {
    asIScriptFunction *f = lib->GetFunctionByIndex(i);
    if (global(f->GetNamespace()))
      items.emplace_back(f->GetName(), "import " +
                                           std::string(f->GetDeclaration(true, false, true)) +
                                           " from \"" + library + "\";");
  }
  // A declaration that cannot be made in another module would stop every input: each is kept
  // only when it builds (all at once first, which is the usual case).
  MessageCapture quiet(engine_);
  const auto builds = [&](const std::vector<std::pair<std::string, std::string>> &list) {
    std::string text;
    for (const auto &item : list) text += item.second + "\n";
    asIScriptModule *probe = engine_->GetModule("velloc library probe", asGM_ALWAYS_CREATE);
    const bool good = probe && probe->AddScriptSection("library", text.c_str()) >= 0 &&
                      probe->Build() >= 0 && probe->BindAllImportedFunctions() >= 0;
    if (probe) probe->Discard();
    return good;
  };
  if (builds(items)) {
    library_ = std::move(items);
    return;
  }
  for (const auto &item : items) {
    library_.push_back(item);
    if (!builds(library_)) library_.pop_back();
  }
}

std::string ReplSession::library_section(const std::vector<Piece> &types,
                                         const std::vector<Piece> &functions) const {
  std::set<std::string> own = hidden_;
  for (const Piece &p : types) own.insert(p.name);
  for (const Piece &p : functions) own.insert(classify_input(p.text).name);
  for (const auto &v : variables_) own.insert(v.first);
  std::string text;
  for (const auto &[name, declaration] : library_)
    if (!own.count(name)) text += declaration + "\n";
  return text;
}

bool ReplSession::hide_library_name(const std::string &name) {
  if (hidden_.count(name) || std::none_of(library_.begin(), library_.end(),
                                          [&](const auto &i) { return i.first == name; }))
    return false;
  hidden_.insert(name);
  if (rebuild()) return true;
  hidden_.erase(name);
  return false;
}

void ReplSession::show_library_name(const std::string &name) {
  // Only a name that the failed input did not declare after all.
  if (module_->GetGlobalVarIndexByName(name.c_str()) >= 0) return;
  for (asUINT i = 0; i < module_->GetFunctionCount(); ++i)
    if (name == module_->GetFunctionByIndex(i)->GetName()) return;
  hidden_.erase(name);
  rebuild();
}

bool ReplSession::rebuild() {
  asIScriptModule *mod = nullptr;
  std::vector<std::string> lost;
  {
    MessageCapture quiet(engine_);
    mod = build_module(types_, functions_);
    if (!mod) {
      --generation_;
      return false;
    }
    lost = carry_over_variables(module_, mod);
  }
  for (const std::string &why : lost) std::fprintf(stderr, "note: %s\n", why.c_str());
  module_->Discard();
  module_ = mod;
  engine_->GarbageCollect();
  return true;
}

ReplSession::~ReplSession() {
  if (g_showing == this) g_showing = nullptr;
  if (ctx_) ctx_->Release();
  if (module_) module_->Discard();
  engine_->SetContextCallbacks(nullptr, nullptr, nullptr);
  engine_->GarbageCollect();
}

std::string ReplSession::section(int number) { return "input " + std::to_string(number); }

bool ReplSession::interrupt() {
  interrupt_ = true;
  return running_.load();
}

void ReplSession::check_interrupt(asIScriptContext *ctx) {
  if (interrupt_.load(std::memory_order_relaxed)) ctx->Abort();
}

bool ReplSession::run(const std::string &input) {
  if (!ready()) return false;
  ++inputs_;
  interrupt_ = false;
  clear_interrupt_request();
  typed_ = input;
  here_ = section(inputs_);
  if (!compiles_whole(input)) return false;
  return run_units(input);
}

bool ReplSession::compiles_whole(const std::string &input) {
  // Units run one after another; an input of several is first compiled as a whole, so that an
  // error in a later unit stops it before anything ran. Inputs that declare types or functions
  // are left to the units (those cannot stand in a function body).
  if (first_unit_end(input) == std::string::npos) return true;
  for (std::string_view rest = input; !rest.empty();) {
    const size_t cut = first_unit_end(rest);
    const InputKind kind = classify_input(rest.substr(0, cut)).kind;
    if (kind == InputKind::Declaration || kind == InputKind::Function) return true;
    if (cut == std::string::npos) break;
    rest.remove_prefix(cut);
  }
  MessageCapture capture(engine_);
  asIScriptFunction *fn = nullptr;
  const std::string code = "void __repl_check() {\n" + input + "\n;\n}\n";
  const int r = module_->CompileFunction(here_.c_str(), code.c_str(), -1, 0, &fn);
  if (fn) fn->Release();
  if (r >= 0) return true;
  report(capture.messages, typed_, here_);
  return false;
}

bool ReplSession::run_units(const std::string &input) {
  // Units in front of more ("int[] a = {1, 2}; a.length()") go one by one; the rest keeps its
  // place in the text (blanks stand for what went before), so messages point into it.
  if (const size_t cut = first_unit_end(input); cut != std::string::npos) {
    const std::string head = input.substr(0, cut);
    std::string rest = input;
    for (size_t i = 0; i < cut; ++i)
      if (rest[i] != '\n') rest[i] = ' ';
    const InputKind kind = classify_input(head).kind;
    const std::string next = first_token(rest);
    const bool statement = kind == InputKind::Statement && last_token(head) == ";" &&
                           next != "else" && next != "while" && next != "catch";
    if (kind == InputKind::Declaration || kind == InputKind::Function ||
        kind == InputKind::Variable || statement) {
      if (!(statement ? run_statement(head, false) : run_units(head))) return false;
      return run_units(rest);
    }
  }
  const InputShape shape = classify_input(input);
  switch (shape.kind) {
    case InputKind::Empty:
      return true;
    case InputKind::Declaration:
      return run_declaration(input, shape.name);
    case InputKind::Function:
      return run_function(input);
    case InputKind::Variable: {
      // One variable at a time: the engine initialises only the last of a list.
      const std::vector<std::string> pieces = split_variable_list(input);
      if (pieces.size() == 1) return run_variable(input, shape.name);
      for (const std::string &piece : pieces)
        if (!run_variable(piece, classify_input(piece).name)) return false;
      return true;
    }
    case InputKind::Statement:
      break;
  }
  // A semicolon at the end runs an expression without showing its value.
  return run_statement(input, last_token(input) != ";");
}

bool ReplSession::execute(asIScriptFunction *fn) {
  bool ok = false;
  if (ctx_->Prepare(fn) >= 0) {
    g_showing = this;
    running_ = true;
    const int r = interrupt_ ? asEXECUTION_ABORTED : ctx_->Execute();
    running_ = false;
    g_showing = nullptr;
    if (r == asEXECUTION_FINISHED) {
      ok = true;
    } else if (r == asEXECUTION_EXCEPTION) {
      report_exception(ctx_, here_);
    } else if (r == asEXECUTION_ABORTED && exit_requested()) {
      // exit(status): the session ends after this input
    } else if (r == asEXECUTION_ABORTED) {
      // After the ^C a terminal echoes.
      std::fprintf(stderr, "%sinterrupted\n", isatty(STDERR_FILENO) ? "\n" : "");
    } else {
      std::fprintf(stderr, "the input stopped (%d)\n", r);
    }
    ctx_->Unprepare();
    if (r == asEXECUTION_ABORTED) close_progress();
  }
  fn->Release();
  return ok;
}

void ReplSession::close_progress() {
  // A progress window waits for updates the stopped input will never send.
  asIScriptFunction *close = engine_->GetGlobalFunctionByDecl("void set_progressbar()");
  if (!close || ctx_->Prepare(close) < 0) return;
  ctx_->Execute();
  ctx_->Unprepare();
}

bool ReplSession::run_statement(const std::string &input, bool show) {
  // First as an expression whose value is shown (as a handle, so that a null one can be shown
  // too, then as a value); then as statements.
  asIScriptFunction *fn = nullptr;
  if (show) {
    MessageCapture quiet(engine_);
    const std::string expr = strip_trailing_semicolons(input);
    for (const char *open : {"@(\n", "(\n"}) {
      const std::string code =
          std::string("void __repl_eval() {\n__repl_show(") + open + expr + "\n));\n}\n";
      if (module_->CompileFunction(here_.c_str(), code.c_str(), -2, 0, &fn) >= 0 && fn) break;
      fn = nullptr;
    }
  }
  if (fn) return execute(fn);
  MessageCapture capture(engine_);
  const std::string code = "void __repl_run() {\n" + input + "\n;\n}\n";
  if (module_->CompileFunction(here_.c_str(), code.c_str(), -1, 0, &fn) < 0 || !fn) {
    report(capture.messages, typed_, here_);
    return false;
  }
  report(capture.messages, typed_, here_);  // warnings
  return execute(fn);
}

bool ReplSession::run_variable(const std::string &input, const std::string &name) {
  if (module_->GetGlobalVarIndexByName(name.c_str()) >= 0) {
    std::fprintf(stderr, "input: '%s' is declared already; give it a new value with %s = ...\n",
                 name.c_str(), name.c_str());
    return false;
  }
  // The user's own variable of a library function's name hides the function.
  const bool hid = hide_library_name(name);
  const bool ok = compile_variable(input);
  if (!ok && hid) show_library_name(name);
  return ok;
}

bool ReplSession::compile_variable(const std::string &input) {
  {
    // Compiled first where it runs nothing: a global variable that fails to compile leaves the
    // engine to tidy up a value it never made.
    MessageCapture check(engine_);
    asIScriptFunction *fn = nullptr;
    const std::string code = "void __repl_check() {\n" + input + "\n;\n}\n";
    const int r = module_->CompileFunction(here_.c_str(), code.c_str(), -1, 0, &fn);
    if (fn) fn->Release();
    if (r < 0) {
      report(check.messages, typed_, here_);
      return false;
    }
  }
  const asUINT before = module_->GetGlobalVarCount();
  MessageCapture capture(engine_);
  running_ = true;
  const int r = module_->CompileGlobalVar(here_.c_str(), input.c_str(), 0);
  running_ = false;
  report(capture.messages, typed_, here_);
  if (r < 0 && interrupt_) std::fprintf(stderr, "interrupted\n");
  for (asUINT i = before; i < module_->GetGlobalVarCount(); ++i) {
    const char *n = nullptr;
    module_->GetGlobalVar(i, &n);
    variables_.emplace_back(n, input);
  }
  return r >= 0;
}

bool ReplSession::run_function(const std::string &input) {
  // The user's own function of a library function's name replaces all of the library's.
  const std::string name = classify_input(input).name;
  const bool hid = hide_library_name(name);
  const bool ok = compile_function(input);
  if (!ok && hid) show_library_name(name);
  return ok;
}

bool ReplSession::compile_function(const std::string &input) {
  // A function that calls itself is built into the module: compiled alone it cannot see itself,
  // or its calls would go to the version it replaces.
  if (mentions_twice(input, classify_input(input).name)) {
    if (run_function_in_module(input)) return true;
  }
  asIScriptFunction *fn = nullptr;
  {
    MessageCapture capture(engine_);
    if (module_->CompileFunction(here_.c_str(), input.c_str(), 0, 0, &fn) < 0 || !fn) {
      // A function compiled alone cannot call itself: built into the module it can.
      if (run_function_in_module(input)) return true;
      report(capture.messages, typed_, here_);
      return false;
    }
  }
  const std::string decl = fn->GetDeclaration(true, true, false);
  fn->Release();
  // A function of the same signature is replaced; calls compiled earlier keep the old one.
  if (asIScriptFunction *old = module_->GetFunctionByDecl(decl.c_str()))
    module_->RemoveFunction(old);
  std::erase_if(functions_, [&](const Piece &p) { return p.declaration == decl; });
  MessageCapture capture(engine_);
  if (module_->CompileFunction(here_.c_str(), input.c_str(), 0, asCOMP_ADD_TO_MODULE, nullptr) <
      0) {
    report(capture.messages, typed_, here_);
    return false;
  }
  functions_.push_back({"function", "", decl, input, inputs_});
  return true;
}

bool ReplSession::run_function_in_module(const std::string &input) {
  const auto build = [&](const std::vector<Piece> &functions) {
    MessageCapture quiet(engine_);
    asIScriptModule *mod = build_module(types_, functions);
    if (!mod) --generation_;
    return mod;
  };
  // Earlier functions of the same name are left out first: one of the same parameters is
  // replaced, and a build with two of them would fail. Overloads are then put back.
  const std::string name = classify_input(input).name;
  const Piece added{"function", "", "", input, inputs_};
  std::vector<Piece> functions, same_name;
  for (const Piece &p : functions_)
    (classify_input(p.text).name == name ? same_name : functions).push_back(p);
  functions.push_back(added);
  asIScriptModule *mod = build(functions);
  if (!mod) return false;
  const auto new_decl = [&](asIScriptModule *m) {
    for (asUINT i = 0; i < m->GetFunctionCount(); ++i) {
      asIScriptFunction *f = m->GetFunctionByIndex(i);
      if (f->GetScriptSectionName() && here_ == f->GetScriptSectionName())
        return std::string(f->GetDeclaration(true, true, false));
    }
    return std::string();
  };
  const std::string decl = new_decl(mod);
  std::erase_if(same_name, [&](const Piece &p) { return p.declaration == decl; });
  if (!same_name.empty()) {
    mod->Discard();
    functions.pop_back();
    functions.insert(functions.end(), same_name.begin(), same_name.end());
    functions.push_back(added);
    mod = build(functions);
    if (!mod) return false;
  }
  functions.back().declaration = decl;
  std::vector<std::string> lost;
  {
    MessageCapture quiet(engine_);
    lost = carry_over_variables(module_, mod);
  }
  for (const std::string &why : lost) std::fprintf(stderr, "note: %s\n", why.c_str());
  module_->Discard();
  module_ = mod;
  functions_ = std::move(functions);
  engine_->GarbageCollect();
  return true;
}

std::string ReplSession::variable_declaration(unsigned index) const {
  const char *name = nullptr;
  int type_id = 0;
  bool is_const = false;
  module_->GetGlobalVar(index, &name, nullptr, &type_id, &is_const);
  std::string original;
  for (const auto &[n, text] : variables_)
    if (n == name) original = text;
  if (is_const) return original;
  // Declared without its initializer, which ran already: the value is carried over.
  if (type_id & asTYPEID_MASK_OBJECT && !(type_id & asTYPEID_OBJHANDLE)) {
    asITypeInfo *t = engine_->GetTypeInfoById(type_id);
    if (!t || !default_constructible(t)) return original;
  }
  return std::string(engine_->GetTypeDeclaration(type_id, true)) + " " + name + ";";
}

asIScriptModule *ReplSession::build_module(const std::vector<Piece> &types,
                                           const std::vector<Piece> &functions) {
  const std::string name = "velloc session " + std::to_string(++generation_);
  asIScriptModule *mod = engine_->GetModule(name.c_str(), asGM_ALWAYS_CREATE);
  if (!mod) return nullptr;
  if (const std::string library = library_section(types, functions); !library.empty())
    mod->AddScriptSection("library", library.c_str());
  for (const auto *list : {&types, &functions})
    for (const Piece &p : *list) mod->AddScriptSection(section(p.number).c_str(), p.text.c_str());
  std::string vars;
  for (asUINT i = 0; module_ && i < module_->GetGlobalVarCount(); ++i) {
    const char *n = nullptr;
    const char *ns = nullptr;
    module_->GetGlobalVar(i, &n, &ns);
    bool own = false;  // declared by a variable input, not inside a declaration
    for (const auto &v : variables_) own |= v.first == n && (!ns || !*ns);
    if (own) vars += variable_declaration(i) + "\n";
  }
  if (!vars.empty()) mod->AddScriptSection("variables", vars.c_str());
  if (mod->Build() < 0) {
    mod->Discard();
    return nullptr;
  }
  const std::vector<UnboundImport> unbound = bind_each_import(mod);
  for (const UnboundImport &u : unbound) {
    // Said at the import that asked for it.
    std::string where;
    int row = 0, col = 0;
    for (const Piece &p : types) {
      if (p.keyword != "import") continue;
      const std::vector<std::string> lines = lines_of(p.text);
      for (size_t i = 0; i < lines.size() && !row; ++i) {
        if (lines[i].find(u.name + "(") == std::string::npos) continue;
        where = section(p.number);
        row = static_cast<int>(i) + 1;
        col = static_cast<int>(lines[i].find_first_not_of(" \t")) + 1;
      }
    }
    engine_->WriteMessage(where.c_str(), row, col, asMSGTYPE_ERROR, u.message().c_str());
  }
  if (!unbound.empty()) {
    mod->Discard();
    return nullptr;
  }
  return mod;
}

bool ReplSession::run_declaration(const std::string &input, const std::string &name) {
  std::string keyword;
  {
    std::istringstream in(input);
    std::string word;
    while (in >> word && (word == "shared" || word == "external" || word == "abstract" ||
                          word == "final" || word == "mixin")) {
    }
    keyword = word.substr(0, word.find_first_of("{(:;<"));
  }
  // The same kind of declaration with the same name replaces the earlier one.
  std::vector<Piece> types = types_;
  const Piece piece{keyword, name, "", input, inputs_};
  std::erase_if(types, [&](const Piece &p) {
    return keyword == "import" ? p.text == input
                               : !name.empty() && p.keyword == keyword && p.name == name;
  });
  types.push_back(piece);
  asIScriptModule *mod = nullptr;
  std::vector<std::string> lost;
  {
    MessageCapture capture(engine_);
    mod = build_module(types, functions_);
    if (!mod) {
      --generation_;
      if (!has_errors(capture.messages))
        capture.messages.push_back({"", 0, 0, asMSGTYPE_ERROR, "the declaration does not build"});
      report(capture.messages, typed_, here_);
      return false;
    }
    lost = carry_over_variables(module_, mod);
  }
  for (const std::string &why : lost) std::fprintf(stderr, "note: %s\n", why.c_str());
  module_->Discard();
  module_ = mod;
  types_ = std::move(types);
  engine_->GarbageCollect();
  return true;
}

std::vector<std::string> ReplSession::member_names(const std::string &variable) const {
  std::vector<std::string> names;
  const int index = module_ ? module_->GetGlobalVarIndexByName(variable.c_str()) : -1;
  if (index < 0) return names;
  int type_id = 0;
  module_->GetGlobalVar(static_cast<asUINT>(index), nullptr, nullptr, &type_id);
  asITypeInfo *t = engine_->GetTypeInfoById(type_id);
  if (!t || (t->GetFlags() & asOBJ_ENUM)) return names;
  for (asUINT i = 0; i < t->GetMethodCount(); ++i) {
    const std::string n = t->GetMethodByIndex(i)->GetName();
    if (!(n.size() > 2 && n.starts_with("op") && n[2] >= 'A' && n[2] <= 'Z')) names.push_back(n);
  }
  for (asUINT i = 0; i < t->GetPropertyCount(); ++i) {
    const char *n = nullptr;
    bool is_private = false, is_protected = false;
    t->GetProperty(i, &n, nullptr, &is_private, &is_protected);
    if (n && !is_private && !is_protected) names.emplace_back(n);
  }
  return names;
}

std::vector<std::string> ReplSession::declared_names() const {
  std::vector<std::string> names;
  if (!module_) return names;
  for (asUINT i = 0; i < module_->GetGlobalVarCount(); ++i) {
    const char *n = nullptr;
    module_->GetGlobalVar(i, &n);
    names.emplace_back(n);
  }
  for (asUINT i = 0; i < module_->GetFunctionCount(); ++i)
    names.emplace_back(module_->GetFunctionByIndex(i)->GetName());
  for (asUINT i = 0; i < module_->GetImportedFunctionCount(); ++i) {
    const std::string d = module_->GetImportedFunctionDeclaration(i);
    const auto open = d.find('(');
    const auto space = d.rfind(' ', open);
    if (open != std::string::npos && space != std::string::npos)
      names.push_back(d.substr(space + 1, open - space - 1));
  }
  for (asUINT i = 0; i < module_->GetObjectTypeCount(); ++i)
    names.emplace_back(module_->GetObjectTypeByIndex(i)->GetName());
  for (asUINT i = 0; i < module_->GetEnumCount(); ++i) {
    asITypeInfo *t = module_->GetEnumByIndex(i);
    names.emplace_back(t->GetName());
    for (asUINT v = 0; v < t->GetEnumValueCount(); ++v)
      names.emplace_back(t->GetEnumValueByIndex(v, nullptr));
  }
  return names;
}

}  // namespace kx::host
