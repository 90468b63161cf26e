#include "lsp/script_diagnostics.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>

#include <set>

#include "engine/script_engine.h"

using namespace AngelScript;

namespace kx::lsp {
namespace {

struct Raw {
  std::string section;
  int row, col;
  int severity;
  std::string message;
};

struct BuildState {
  const DocumentStore *store;
  std::vector<Raw> messages;
  std::map<std::string, std::string> texts;  // every section built, by path
};

void on_message(const asSMessageInfo *msg, void *param) {
  auto *state = static_cast<BuildState *>(param);
  if (msg->type == asMSGTYPE_INFORMATION) return;  // "Compiling f()": the context of the next one
  state->messages.push_back({msg->section ? msg->section : "", msg->row, msg->col,
                             msg->type == asMSGTYPE_ERROR ? 1 : 2, msg->message});
}

int on_include(const char *include, const char *from, CScriptBuilder *builder, void *param) {
  auto *state = static_cast<BuildState *>(param);
  const std::string path = resolve_include(from, include);
  if (state->texts.count(path)) return 0;
  const auto text = state->store->read_path(path);
  if (!text) {
    int line = 1;
    for (const auto &[name, at] : include_names(state->texts[from]))
      if (name == include) line = at;
    state->messages.push_back(
        {from, line, 1, 1, std::string("cannot read the included file \"") + include + "\""});
    return -1;
  }
  state->texts[path] = *text;
  return builder->AddSectionFromMemory(path.c_str(), text->c_str(),
                                       static_cast<unsigned>(text->size()));
}

bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The token the compiler points at: a word or number, else the one character, else nothing.
Diagnostic located(const std::string &text, const Raw &m) {
  Diagnostic d;
  d.severity = m.severity;
  d.message = m.message;
  const size_t at = offset_of_line_column(text, m.row, m.col);
  size_t end = at;
  while (end < text.size() && word_char(text[end])) ++end;
  if (end == at && at < text.size() && text[at] != '\n' && text[at] != '\r') ++end;
  d.start = position_at(text, at);
  d.end = position_at(text, end);
  return d;
}

}  // namespace

std::vector<std::pair<std::string, int>> include_names(const std::string &text) {
  std::vector<std::pair<std::string, int>> out;
  size_t pos = 0;
  for (int line = 1; pos <= text.size(); ++line) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    size_t i = text.find_first_not_of(" \t", pos);
    if (i != std::string::npos && i < end && text.compare(i, 8, "#include") == 0) {
      const size_t q1 = text.find('"', i + 8);
      const size_t q2 = q1 < end ? text.find('"', q1 + 1) : std::string::npos;
      if (q1 < end && q2 < end) out.emplace_back(text.substr(q1 + 1, q2 - q1 - 1), line);
    }
    pos = end + 1;
  }
  return out;
}

std::string resolve_include(const std::string &from, const std::string &name) {
  if (!name.empty() && name[0] == '/') return name;
  const size_t slash = from.rfind('/');
  return slash == std::string::npos ? name : from.substr(0, slash + 1) + name;
}

std::map<std::string, std::vector<Diagnostic>> compile_diagnostics(asIScriptEngine *engine,
                                                                   const DocumentStore &store,
                                                                   const std::string &path) {
  BuildState state{&store, {}, {}};
  std::map<std::string, std::vector<Diagnostic>> out;
  out[path];
  const auto text = store.read_path(path);
  if (!text) {
    out[path].push_back({{}, {}, 1, "cannot read " + path});
    return out;
  }
  state.texts[path] = *text;
  engine->SetMessageCallback(asFUNCTION(on_message), &state, asCALL_CDECL);
  CScriptBuilder builder;
  builder.SetIncludeCallback(on_include, &state);
  if (builder.StartNewModule(engine, "velloc-lsp") >= 0 &&
      builder.AddSectionFromMemory(path.c_str(), text->c_str(),
                                   static_cast<unsigned>(text->size())) >= 0)
    builder.BuildModule();
  if (asIScriptModule *mod = engine->GetModule("velloc-lsp", asGM_ONLY_IF_EXISTS)) mod->Discard();
  engine->GarbageCollect();
  kx::host::set_default_message_callback(engine);

  for (const Raw &m : state.messages) {
    const auto t = state.texts.find(m.section);
    if (t == state.texts.end()) {
      out[path].push_back({{}, {}, m.severity, m.section + ": " + m.message});
      continue;
    }
    Diagnostic d = located(t->second, m);
    auto &list = out[m.section];
    bool seen = false;
    for (const Diagnostic &e : list) seen = seen || e == d;
    if (!seen) list.push_back(std::move(d));
  }
  return out;
}

}  // namespace kx::lsp
