// Speed: ns per call of each core against the matching Boost.Math function over the reference
// points, and rand_uniform against std::mt19937. A summary of the ratios follows the runs; it
// takes the median of a few repetitions of each benchmark, since single runs on a shared machine
// scatter by 10-20%.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench_points.h"
#include "math_rows.h"
#include "random_mt.h"

namespace {

using kx::bench::MathRow;
using kx::bench::Point;

void run_points(benchmark::State &state, double (*f)(const double *),
                const std::vector<Point> &pts) {
  for (auto _ : state)
    for (const Point &p : pts) benchmark::DoNotOptimize(f(p.args));
  state.counters["ns_per_call"] = benchmark::Counter(
      static_cast<double>(pts.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

constexpr int kRepetitions = 5;

void register_rows() {
  // Points live as long as the benchmarks; a deque keeps earlier rows in place as rows are added.
  static std::deque<std::vector<Point>> keep;
  for (const MathRow &row : kx::bench::math_rows()) {
    if (!row.boost) continue;
    std::vector<Point> pts;
    for (const Point &p : kx::bench::load_points(row.name))
      if (!row.boost_domain || row.boost_domain(p.args)) pts.push_back(p);
    keep.push_back(std::move(pts));
    const std::vector<Point> &ref = keep.back();
    benchmark::RegisterBenchmark(
        (std::string("ours/") + row.name).c_str(),
        [f = row.ours, &ref](benchmark::State &s) { run_points(s, f, ref); })
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark(
        (std::string("boost/") + row.name).c_str(),
        [f = row.boost, &ref](benchmark::State &s) { run_points(s, f, ref); })
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
  }
}

void BM_rand_uniform_ours(benchmark::State &state) {
  kx::math::rand_gen_t *g = kx::math::rand_open(kx::math::mt19937_kind, 5489);
  for (auto _ : state) benchmark::DoNotOptimize(kx::math::rand_next(g));
  kx::math::rand_close(g);
  state.counters["ns_per_call"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_rand_uniform_ours)
    ->Name("ours/rand_uniform")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_rand_uniform_std(benchmark::State &state) {
  std::mt19937 g(5489);
  for (auto _ : state) benchmark::DoNotOptimize(g());
  state.counters["ns_per_call"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_rand_uniform_std)
    ->Name("std/rand_uniform")
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Prints the runs as usual and keeps the median ns/call of each benchmark for the summary (the
// single run's figure when repetitions are turned off on the command line).
class Collect : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &r : runs) {
      const bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      auto it = r.counters.find("ns_per_call");
      if ((single || median) && it != r.counters.end())
        ns[r.run_name.function_name] = it->second.value * 1e9;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char **argv) {
  register_rows();
  benchmark::Initialize(&argc, argv);
  Collect rep;
  benchmark::RunSpecifiedBenchmarks(&rep);

  std::printf("\n%-15s %12s %12s %8s\n", "function", "ours ns", "peer ns", "ratio");
  std::vector<double> ratios;
  for (const auto &[name, t] : rep.ns) {
    if (name.rfind("ours/", 0) != 0) continue;
    const std::string fn = name.substr(5);
    auto peer = rep.ns.find("boost/" + fn);
    if (peer == rep.ns.end()) peer = rep.ns.find("std/" + fn);
    if (peer == rep.ns.end()) continue;
    const double ratio = t / peer->second;
    if (fn != "rand_uniform") ratios.push_back(ratio);
    std::printf("%-15s %12.1f %12.1f %8.2f\n", fn.c_str(), t, peer->second, ratio);
  }
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio ours/Boost over %zu functions: %.2f (max %.2f)\n", ratios.size(),
                ratios[ratios.size() / 2], ratios.back());
  }
  benchmark::Shutdown();
  return 0;
}
