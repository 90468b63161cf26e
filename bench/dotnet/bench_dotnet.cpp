// Compiling a small class (the first compile also starts Mono), against the child-process
// compile it replaced; the memory a process keeps after many compiles; the call round trip and
// one JScript evaluation, through table 3 of the window library; JScript .NET's compile of 500
// lines, its class call round trip and a .NET static call from JScript code.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "child_compile.h"
#include "orvex_api.h"
#include "orvex_dotnet.h"

namespace {

const OrvexDotnetAPI_t *api() {
  return static_cast<const OrvexDotnetAPI_t *>(OrvexAPI(ORVEX_ACT_DOTNET));
}

const std::u16string kCs = u"public class B { public double Twice(double x) { return 2 * x; } }";
const std::u16string kJs = u"function B() {} B.prototype.Twice = function (x) { return 2 * x; };";

void BM_CompileCSharpFirst(benchmark::State &state) {
  for (auto _ : state) {
    cdc_call_t *p = api()->begin_assembly(nullptr, 0, kCs.c_str(), CDC_LANG_CSHARP);
    if (!p) state.SkipWithError("C# did not compile");
    api()->end_assembly(p);
  }
}
BENCHMARK(BM_CompileCSharpFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CompileCSharpLater(benchmark::State &state) {
  for (auto _ : state) {
    cdc_call_t *p = api()->begin_assembly(nullptr, 0, kCs.c_str(), CDC_LANG_CSHARP);
    if (!p) state.SkipWithError("C# did not compile");
    api()->end_assembly(p);
  }
}
BENCHMARK(BM_CompileCSharpLater)->Iterations(20)->Unit(benchmark::kMillisecond);

// The compile the service ran before it compiled in process: CodeDom and an mcs process.
void BM_CompileCSharpChildProcess(benchmark::State &state) {
  for (auto _ : state) {
    const auto r = kx::test::compile_in_child_process({}, kCs);
    if (!r || !r->compiled) state.SkipWithError("the child-process compile failed");
  }
}
BENCHMARK(BM_CompileCSharpChildProcess)->Iterations(5)->Unit(benchmark::kMillisecond);

double resident_mib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024;
  return 0;
}

// Resident memory after 10 and after 1,000 compiles of the class (each library ended).
void BM_CompileCSharpMemory(benchmark::State &state) {
  for (auto _ : state) {
    double after10 = 0;
    for (int i = 1; i <= 1000; ++i) {
      cdc_call_t *p = api()->begin_assembly(nullptr, 0, kCs.c_str(), CDC_LANG_CSHARP);
      if (!p) {
        state.SkipWithError("C# did not compile");
        return;
      }
      api()->end_assembly(p);
      if (i == 10) after10 = resident_mib();
    }
    const double after1000 = resident_mib();
    state.counters["MiB_after_10"] = after10;
    state.counters["MiB_after_1000"] = after1000;
    state.counters["MiB_growth"] = after1000 - after10;
  }
}
BENCHMARK(BM_CompileCSharpMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void round_trip(benchmark::State &state, const std::u16string &source, uint16_t lang) {
  cdc_call_t *p = api()->begin_assembly(nullptr, 0, source.c_str(), lang);
  if (!p) {
    state.SkipWithError("did not compile");
    return;
  }
  const std::u16string cls = u"B", func = u"Twice";
  val_t arg{};
  arg.type = CDC_RET_DBL;
  arg.value.dbl = 1.5;
  for (auto _ : state) {
    api()->run_func(p, cls.c_str(), func.c_str(), &arg, 1, CDC_RET_DBL);
    api()->dotnet_wait_func(p, 0xFFFFFFFFu);
    benchmark::DoNotOptimize(api()->dotnet_ret_dbl(p));
  }
  api()->end_assembly(p);
}

void BM_CallRoundTripCSharp(benchmark::State &state) { round_trip(state, kCs, CDC_LANG_CSHARP); }
BENCHMARK(BM_CallRoundTripCSharp)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CallRoundTripJScript(benchmark::State &state) { round_trip(state, kJs, CDC_LANG_JSCRIPT); }
BENCHMARK(BM_CallRoundTripJScript)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// JScript .NET: a typed class with a package and an import.
const std::u16string kJsNet =
    u"import System;\npackage P { class B { function Twice(x : double) : double { return 2 * x; } "
    u"} }";

void BM_CallRoundTripJScriptClass(benchmark::State &state) {
  cdc_call_t *p = api()->begin_assembly(nullptr, 0, kJsNet.c_str(), CDC_LANG_JSCRIPT);
  if (!p) {
    state.SkipWithError("did not compile");
    return;
  }
  const std::u16string cls = u"P.B", func = u"Twice";
  val_t arg{};
  arg.type = CDC_RET_DBL;
  arg.value.dbl = 1.5;
  for (auto _ : state) {
    api()->run_func(p, cls.c_str(), func.c_str(), &arg, 1, CDC_RET_DBL);
    api()->dotnet_wait_func(p, 0xFFFFFFFFu);
    benchmark::DoNotOptimize(api()->dotnet_ret_dbl(p));
  }
  api()->end_assembly(p);
}
BENCHMARK(BM_CallRoundTripJScriptClass)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A 500-line JScript .NET source: 50 classes of 10 lines, typed fields, methods and accessors.
std::u16string five_hundred_lines() {
  std::string s = "import System;\npackage Bench {\n";
  for (int i = 0; i < 50; ++i) {
    const std::string n = std::to_string(i);
    s += "  class C" + n + (i ? " extends C" + std::to_string(i - 1) : std::string()) + " {\n";
    s += "    var total : double = 0; static var made : int = 0;\n";
    s += "    function C" + n + "() { " + (i ? "super(); " : "") + "made++; }\n";
    s += "    function Add" + n + "(a : double, b : int) : double {\n";
    s += "      for (var i : int = 0; i < b; i++) { total += a * i; }\n";
    s += "      return total;\n";
    s += "    }\n";
    s += "    function get Made" + n + "() : int { return made; }\n";
    s += "    function Name(s : String) : String { return s.toUpperCase() + '" + n + "'; }\n";
    s += "  }\n";
  }
  s += "}\n";
  return std::u16string(s.begin(), s.end());
}

void BM_CompileJScript500Lines(benchmark::State &state) {
  const std::u16string source = five_hundred_lines();
  for (auto _ : state) {
    cdc_call_t *p = api()->begin_assembly(nullptr, 0, source.c_str(), CDC_LANG_JSCRIPT);
    if (!p) state.SkipWithError("did not compile");
    api()->end_assembly(p);
  }
}
BENCHMARK(BM_CompileJScript500Lines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A .NET static call from JScript code: n calls of System.Math.Abs inside one method call,
// reported per call of Abs.
void BM_JScriptDotnetStaticCall(benchmark::State &state) {
  const std::u16string source =
      u"class L { function Run(n : double) : double { var s = 0;"
      u" for (var i = 0; i < n; i++) s += System.Math.Abs(-i); return s; } }";
  cdc_call_t *p = api()->begin_assembly(nullptr, 0, source.c_str(), CDC_LANG_JSCRIPT);
  if (!p) {
    state.SkipWithError("did not compile");
    return;
  }
  const std::u16string cls = u"L", func = u"Run";
  constexpr double kCalls = 10000;
  val_t arg{};
  arg.type = CDC_RET_DBL;
  arg.value.dbl = kCalls;
  // Once before timing: the first call starts Mono.
  api()->run_func(p, cls.c_str(), func.c_str(), &arg, 1, CDC_RET_DBL);
  api()->dotnet_wait_func(p, 0xFFFFFFFFu);
  api()->dotnet_ret_dbl(p);
  for (auto _ : state) {
    api()->run_func(p, cls.c_str(), func.c_str(), &arg, 1, CDC_RET_DBL);
    api()->dotnet_wait_func(p, 0xFFFFFFFFu);
    if (api()->dotnet_ret_dbl(p) != kCalls * (kCalls - 1) / 2) state.SkipWithError("wrong sum");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCalls));
  api()->end_assembly(p);
}
BENCHMARK(BM_JScriptDotnetStaticCall)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_JscEvalDbl(benchmark::State &state) {
  cdc_call_t scratch;
  const std::u16string expr = u"7/2";
  for (auto _ : state) benchmark::DoNotOptimize(api()->jsc_eval_dbl(&scratch, expr.c_str()));
}
BENCHMARK(BM_JscEvalDbl)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
