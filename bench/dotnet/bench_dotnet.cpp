// Compiling a small class (the first compile also starts Mono), against the child-process
// compile it replaced; the memory a process keeps after many compiles; the call round trip and
// one JScript evaluation, through table 3 of the window library.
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

void BM_JscEvalDbl(benchmark::State &state) {
  cdc_call_t scratch;
  const std::u16string expr = u"7/2";
  for (auto _ : state) benchmark::DoNotOptimize(api()->jsc_eval_dbl(&scratch, expr.c_str()));
}
BENCHMARK(BM_JscEvalDbl)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
