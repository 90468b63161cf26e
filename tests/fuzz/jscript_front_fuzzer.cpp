// The JScript .NET front end on any text: it either reports one message with a position inside
// the source, or hands on ECMAScript that the engine compiles, with a map entry for each of its
// lines pointing at a line of the source. Nothing runs, so no input can make it loop.
#include <duktape.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "jscript/jsc_frontend.h"
#include "jscript/jsc_lexer.h"
#include "jscript_engine.h"

namespace {

duk_context *engine() {
  static duk_context *ctx = duk_create_heap_default();
  return ctx;
}

duk_ret_t compile_only(duk_context *ctx, void *udata) {
  auto *text = static_cast<const std::string *>(udata);
  duk_push_string(ctx, "source");
  duk_compile_lstring_filename(ctx, 0, text->data(), text->size());
  return 0;
}

// True when a regular expression literal of the source is one the engine refuses on its own.
bool has_bad_regex(std::u16string_view source) {
  std::vector<kx::dotnet::jsc::Token> tokens;
  try {
    tokens = kx::dotnet::jsc::tokenize(source);
  } catch (const kx::dotnet::jsc::CompileError &) {
    return false;
  }
  for (const auto &t : tokens) {
    if (t.kind != kx::dotnet::jsc::Tok::Regex) continue;
    const std::string one = "(" + kx::dotnet::utf16_to_cesu8(t.text) + ")";
    const bool ok = duk_safe_call(engine(), compile_only, const_cast<std::string *>(&one), 0, 1) ==
                    DUK_EXEC_SUCCESS;
    duk_set_top(engine(), 0);
    if (!ok) return true;
  }
  return false;
}

int lines_of(std::u16string_view s) {
  int n = 1;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'\n' || s[i] == 0x2028 || s[i] == 0x2029) ++n;
    if (s[i] == u'\r' && !(i + 1 < s.size() && s[i + 1] == u'\n')) ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  kx::fuzz::Input in(data, size);
  const bool wide = in.flag();
  const bool always_lower = in.flag();
  const std::u16string source = wide ? in.text16() : kx::fuzz::latin1(in.rest());
  const kx::dotnet::jsc::FrontEndResult r = kx::dotnet::jsc::compile(source, always_lower);
  const int source_lines = lines_of(source);
  if (!r.program) {
    KX_FUZZ_CHECK(r.error.line >= 1 && r.error.line <= source_lines);
    KX_FUZZ_CHECK(r.error.column >= 1);
    KX_FUZZ_CHECK(!r.error.format().empty());
    return 0;
  }
  const kx::dotnet::jsc::Program &p = *r.program;
  if (!p.lowered) {
    KX_FUZZ_CHECK(p.code == source);
    return 0;
  }
  int generated = 1;
  for (char16_t c : p.code) generated += c == u'\n';
  KX_FUZZ_CHECK(p.line_map.size() == static_cast<size_t>(generated));
  for (int l : p.line_map) KX_FUZZ_CHECK(l >= 1 && l <= source_lines);
  const std::string text = kx::dotnet::utf16_to_cesu8(p.code);
  duk_context *ctx = engine();
  bool compiled =
      duk_safe_call(ctx, compile_only, const_cast<std::string *>(&text), 0, 1) == DUK_EXEC_SUCCESS;
  // Regular expression bodies are the engine's to check (it reports them as the source's error).
  if (!compiled && !has_bad_regex(source)) {
    std::fprintf(stderr, "lowered code the engine refuses (%s):\n%s\n", duk_safe_to_string(ctx, -1),
                 text.c_str());
  } else {
    compiled = true;
  }
  KX_FUZZ_CHECK(compiled);
  duk_set_top(ctx, 0);
  return 0;
}
