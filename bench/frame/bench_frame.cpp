// One script call into a plug-in function against a direct C++ call, the engine's native
// convention against its generic one for plug-in-shaped functions, and the code-page
// helpers against raw iconv on 1 MB of text.
#include <angelscript.h>
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/host_engine.h"
#include "cli/plugin_loader.h"
#include "engine/direct_calls.h"
#include "engine/script_engine.h"
#include "text_convert.h"

using namespace AngelScript;

namespace {

extern "C" __attribute__((noinline)) double bench_direct_target(double a, double b) {
  return a * b + 1;
}

void BM_DirectCall(benchmark::State &state) {
  double acc = 0;
  for (auto _ : state) {
    acc = bench_direct_target(acc, 0.5);
    benchmark::DoNotOptimize(acc);
  }
}
BENCHMARK(BM_DirectCall);

// Builds source in the engine and times its function `name`, a loop of kCalls steps, per step;
// releases the engine.
constexpr int kCalls = 1000;
void time_loop(benchmark::State &state, asIScriptEngine *engine, const char *source,
               const char *name = "run") {
  asIScriptModule *mod = engine->GetModule("bench", asGM_ALWAYS_CREATE);
  mod->AddScriptSection("bench", source);
  asIScriptFunction *fn = mod->Build() >= 0 ? mod->GetFunctionByName(name) : nullptr;
  asIScriptContext *ctx = fn ? engine->CreateContext() : nullptr;
  if (!ctx) {
    state.SkipWithError("the loop does not build");
  } else {
    for (auto _ : state) {
      ctx->Prepare(fn);
      ctx->SetArgDWord(0, kCalls);
      ctx->Execute();
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
    ctx->Release();
  }
  engine->ShutDownAndRelease();
}

// A script loop of N calls to a registered native function, per call.
void BM_ScriptCall(benchmark::State &state) {
  asIScriptEngine *engine = kx::host::create_engine({});
  kx::host::PluginLoader loader;
  if (!loader.load(KX_BUILD_DIR "/tests/host/probe_plugin.so", engine)) {
    state.SkipWithError(loader.error().c_str());
    return;
  }
  time_loop(state, engine,
            "double run(int n) { double acc = 0; for (int i = 0; i < n; ++i) acc = "
            "probe_sum(acc, 0, 0, 0, 0); return acc; }\n"
            "double empty(int n) { double acc = 0; for (int i = 0; i < n; ++i) acc = "
            "acc + 0; return acc; }",
            state.range(0) ? "run" : "empty");
}
BENCHMARK(BM_ScriptCall)->Arg(1)->ArgName("plugin_call");
BENCHMARK(BM_ScriptCall)->Arg(0)->ArgName("empty_loop");

// The same plug-in-shaped functions, double(double) and double(int, double), registered with the
// engine's native convention and with its generic one through a trampoline that reads the
// arguments and calls the function pointer kept as the registration's auxiliary pointer (what
// the loader would need, since the plug-in hands over native functions). Per call.
extern "C" __attribute__((noinline)) double conv_one(double x) { return x * 0.5 + 1; }
extern "C" __attribute__((noinline)) double conv_two(int n, double x) { return n + x * 0.5; }

void trampoline_one(asIScriptGeneric *g) {
  auto f = reinterpret_cast<double (*)(double)>(g->GetAuxiliary());
  g->SetReturnDouble(f(g->GetArgDouble(0)));
}
void trampoline_two(asIScriptGeneric *g) {
  auto f = reinterpret_cast<double (*)(int, double)>(g->GetAuxiliary());
  g->SetReturnDouble(f(static_cast<int>(g->GetArgDWord(0)), g->GetArgDouble(1)));
}

// The same again straight from the script's stack (engine/direct_calls.h), as the loader adds
// the maths entries.
bool direct_one(const void *fn, void *, void *, asDWORD *args, asQWORD *value) {
  double x;
  std::memcpy(&x, args, sizeof x);
  const double r = reinterpret_cast<double (*)(double)>(const_cast<void *>(fn))(x);
  std::memcpy(value, &r, sizeof r);
  return true;
}
bool direct_two(const void *fn, void *, void *, asDWORD *args, asQWORD *value) {
  int n;
  double x;
  std::memcpy(&n, args, sizeof n);
  std::memcpy(&x, args + 1, sizeof x);
  const double r = reinterpret_cast<double (*)(int, double)>(const_cast<void *>(fn))(n, x);
  std::memcpy(value, &r, sizeof r);
  return true;
}

// way: 0 the native convention, 1 the generic one, 2 the generic one and a direct call.
void BM_PluginConvention(benchmark::State &state) {
  const bool generic = state.range(0) != 0;
  const bool two = state.range(1) != 0;
  asIScriptEngine *engine = kx::host::create_engine({});
  int r;
  if (generic)
    r = two ? engine->RegisterGlobalFunction("double f(int, double)", asFUNCTION(trampoline_two),
                                             asCALL_GENERIC, reinterpret_cast<void *>(conv_two))
            : engine->RegisterGlobalFunction("double f(double)", asFUNCTION(trampoline_one),
                                             asCALL_GENERIC, reinterpret_cast<void *>(conv_one));
  else
    r = two ? engine->RegisterGlobalFunction("double f(int, double)", asFUNCTION(conv_two),
                                             asCALL_CDECL)
            : engine->RegisterGlobalFunction("double f(double)", asFUNCTION(conv_one),
                                             asCALL_CDECL);
  if (r >= 0 && state.range(0) == 2 &&
      !(two ? kx::host::add_direct_call(engine, r, direct_two, 3,
                                        reinterpret_cast<void *>(conv_two))
            : kx::host::add_direct_call(engine, r, direct_one, 2,
                                        reinterpret_cast<void *>(conv_one))))
    r = -1;
  if (r < 0) {
    state.SkipWithError("registration failed");
    engine->ShutDownAndRelease();
    return;
  }
  time_loop(state, engine,
            two ? "double run(int n) { double acc = 0; for (int i = 0; i < n; ++i) acc = f(i, "
                  "acc); return acc; }"
                : "double run(int n) { double acc = 0; for (int i = 0; i < n; ++i) acc = "
                  "f(acc); return acc; }");
}
BENCHMARK(BM_PluginConvention)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"way", "int_arg"});

// A maths entry of the plug-in itself, through the loader, per call.
void BM_PluginMathCall(benchmark::State &state) {
  asIScriptEngine *engine = kx::host::create_engine({});
  kx::host::PluginLoader loader;
  if (!loader.load(KX_BUILD_DIR "/lib/KESTRIX32.so", engine)) {
    state.SkipWithError(loader.error().c_str());
    engine->ShutDownAndRelease();
    return;
  }
  time_loop(state, engine,
            "double run(int n) { double acc = 0; for (int i = 0; i < n; ++i) acc += "
            "math_logistic(i * 0.001); return acc; }");
}
BENCHMARK(BM_PluginMathCall);

// 1 MB of UTF-16 that the code page can hold whole, so raw iconv converts all of it too.
std::u16string sample_text(int cp) {
  const std::u16string unit = cp == 65001
                                  ? u"Grüße aus Köln, 東京 und São Paulo — line of text.\r\n"
                                  : u"Text from 北京 and 上海, one line of 中文 text.\r\n";
  std::u16string s;
  while (s.size() * 2 < (1u << 20)) s += unit;
  return s;
}

void BM_Wcs2Mbcs(benchmark::State &state) {
  const int cp = static_cast<int>(state.range(0));
  const std::u16string text = sample_text(cp);
  for (auto _ : state) {
    char *p = wcs2mbcs(text.c_str(), cp);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_Wcs2Mbcs)->Arg(65001)->Arg(936);

void BM_Mbcs2Wcs(benchmark::State &state) {
  const int cp = static_cast<int>(state.range(0));
  char *mb = wcs2mbcs(sample_text(cp).c_str(), cp);
  for (auto _ : state) {
    wchar16_t *p = mbcs2wcs(mb, cp);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
  state.SetBytesProcessed(state.iterations() * std::strlen(mb));
  std::free(mb);
}
BENCHMARK(BM_Mbcs2Wcs)->Arg(65001)->Arg(936);

// Raw iconv over the same text, into a preallocated buffer.
void BM_RawIconv(benchmark::State &state) {
  const bool to_mb = state.range(0) == 0;
  const char *name = state.range(1) == 65001 ? "UTF-8" : "CP936";
  const std::u16string text = sample_text(static_cast<int>(state.range(1)));
  char *mb_text = wcs2mbcs(text.c_str(), static_cast<int>(state.range(1)));
  const std::string mb(mb_text);
  std::free(mb_text);
  std::string out(text.size() * 4, '\0');
  iconv_t cd = to_mb ? iconv_open(name, "UTF-16LE") : iconv_open("UTF-16LE", name);
  for (auto _ : state) {
    char *src = to_mb ? reinterpret_cast<char *>(const_cast<char16_t *>(text.data()))
                      : const_cast<char *>(mb.data());
    size_t left = to_mb ? text.size() * 2 : mb.size();
    char *dst = out.data();
    size_t room = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    iconv(cd, &src, &left, &dst, &room);
    benchmark::DoNotOptimize(dst);
  }
  state.SetBytesProcessed(state.iterations() * (to_mb ? text.size() * 2 : mb.size()));
  iconv_close(cd);
}
BENCHMARK(BM_RawIconv)
    ->Args({0, 65001})
    ->Args({0, 936})
    ->Args({1, 65001})
    ->Args({1, 936})
    ->ArgNames({"to_mb", "cp"});

}  // namespace

BENCHMARK_MAIN();
