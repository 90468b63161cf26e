// Script strings beside Python's str doing the same work in the same run: a million each of
// "line " + i + " of", a string joined to a double, substr, findFirst, comparisons, parseInt,
// parseFloat and formatInt. The goal: each script figure at most Python's. Both run in a child
// process; the script figure subtracts the host's start-up and compile time (a zero-round run),
// Python times itself. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "common/run_timed.h"

namespace {

using kx::bench::quoted;
using kx::bench::run_timed;

constexpr int kRounds = 3;

struct Row {
  double script = 0, python = 0;
  long long script_check = 0, python_check = 0;
};
std::map<std::string, Row> &rows() {
  static std::map<std::string, Row> r;
  return r;
}

void script_job(benchmark::State &state, const std::string &job) {
  const std::string base = quoted(KX_BENCH_VELLOC) + " " +
                           quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/strings.vs") + " " + job;
  Row &row = rows()[job];
  double sum = 0;
  for (auto _ : state) {
    std::string idle, printed;
    const double startup = run_timed(base + " 0", &idle);
    const double total = run_timed(base + " " + std::to_string(kRounds), &printed);
    if (startup < 0 || total < 0) {
      state.SkipWithError("script run failed");
      return;
    }
    row.script_check = std::atoll(printed.c_str());
    state.SetIterationTime((total - startup) / kRounds);
    sum += (total - startup) / kRounds;
  }
  row.script = sum / static_cast<double>(state.iterations());
}

void python_job(benchmark::State &state, const std::string &job) {
  const std::string command = "python3 " +
                              quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/strings.py") + " " + job +
                              " " + std::to_string(kRounds);
  Row &row = rows()[job];
  double sum = 0;
  for (auto _ : state) {
    std::string printed;
    long long check = 0;
    double seconds = 0;
    if (run_timed(command, &printed) < 0 ||
        std::sscanf(printed.c_str(), "%lld %lf", &check, &seconds) != 2) {
      state.SkipWithError("python3 failed");
      return;
    }
    row.python_check = check;
    state.SetIterationTime(seconds);
    sum += seconds;
  }
  row.python = sum / static_cast<double>(state.iterations());
}

#define KX_JOB(name)                                                                          \
  void BM_Script_##name(benchmark::State &s) { script_job(s, #name); }                        \
  void BM_Python_##name(benchmark::State &s) { python_job(s, #name); }                        \
  BENCHMARK(BM_Script_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2); \
  BENCHMARK(BM_Python_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)

KX_JOB(concat_int);
KX_JOB(concat_double);
KX_JOB(substr);
KX_JOB(find);
KX_JOB(compare);
KX_JOB(parse_int);
KX_JOB(parse_float);
KX_JOB(int_text);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n10^6 operations, script over Python (mean of the runs above; goal <= 1.0x):\n");
  int status = 0;
  for (const auto &[job, r] : rows()) {
    if (r.script <= 0 || r.python <= 0) continue;
    const double ratio = r.script / r.python;
    std::printf("%-14s %8.1f ms / %8.1f ms = %5.2fx%s", job.c_str(), r.script * 1e3, r.python * 1e3,
                ratio, ratio <= 1.0 ? "" : "  MISSED");
    // Both sides compute the same check value from the same work.
    if (r.script_check != r.python_check) {
      std::printf("  (check %lld, Python's %lld)", r.script_check, r.python_check);
      status = 1;
    }
    std::printf("\n");
  }
  return status;
}
