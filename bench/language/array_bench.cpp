// Script arrays beside Python lists doing the same work in the same run: a million appends, sorts
// of a million ints and doubles, a sort of 100,000 doubles with a comparison function, and
// folder_walk over a tree of 120,000 files. The goal: each script figure within 2x of Python's
// (aim: 1x). Both run in a child process; the script figure subtracts the host's start-up and
// compile time (a zero-round run), Python times itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/run_timed.h"

namespace {

using kx::bench::quoted;
using kx::bench::run_timed;

constexpr int kTop = 12, kSub = 10, kFiles = 1000;  // 120,000 files

// The tree, made once (some seconds) and kept for later runs.
const std::string &tree() {
  static const std::string path = [] {
    const char *env = std::getenv("KX_BENCH_TREE_DIR");
    const std::string root = env ? env : KX_BENCH_TREE;
    const std::string last = root + "/d" + std::to_string(kTop - 1) + "/s" +
                             std::to_string(kSub - 1) + "/f" + std::to_string(kFiles - 1) + ".txt";
    if (::access(last.c_str(), F_OK) == 0) return root;
    ::mkdir(root.c_str(), 0755);
    for (int t = 0; t < kTop; ++t) {
      const std::string top = root + "/d" + std::to_string(t);
      ::mkdir(top.c_str(), 0755);
      for (int s = 0; s < kSub; ++s) {
        const std::string sub = top + "/s" + std::to_string(s);
        ::mkdir(sub.c_str(), 0755);
        for (int f = 0; f < kFiles; ++f) {
          const std::string file = sub + "/f" + std::to_string(f) + ".txt";
          const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY, 0644);
          if (fd >= 0) ::close(fd);
        }
      }
    }
    return root;
  }();
  return path;
}

long expected(const std::string &job) {
  if (job == "walk") return kTop * kSub * kFiles;
  return job == "sort_less" || job == "sort_objects" ? 100000 : 1000000;
}

void script_job(benchmark::State &state, const std::string &job) {
  const int rounds = 3;
  const std::string base = quoted(KX_BENCH_VELLOC) + " " +
                           quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/arrays.vs") + " " + job;
  const std::string folder = " " + quoted(tree());
  for (auto _ : state) {
    std::string idle, printed;
    const double startup = run_timed(base + " 0" + folder, &idle);
    const double total = run_timed(base + " " + std::to_string(rounds) + folder, &printed);
    if (startup < 0 || total < 0 || std::atol(printed.c_str()) != expected(job)) {
      state.SkipWithError("script run failed");
      break;
    }
    state.SetIterationTime((total - startup) / rounds);
  }
}

void python_job(benchmark::State &state, const std::string &job) {
  const std::string command = "python3 " + quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/arrays.py") +
                              " " + job + " 3 " + quoted(tree());
  for (auto _ : state) {
    std::string printed;
    long count = 0;
    double seconds = 0;
    if (run_timed(command, &printed) < 0 ||
        std::sscanf(printed.c_str(), "%ld %lf", &count, &seconds) != 2 || count != expected(job)) {
      state.SkipWithError("python3 failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

#define KX_JOB(name)                                                                          \
  void BM_Script_##name(benchmark::State &s) { script_job(s, #name); }                        \
  void BM_Python_##name(benchmark::State &s) { python_job(s, #name); }                        \
  BENCHMARK(BM_Script_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2); \
  BENCHMARK(BM_Python_##name)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2)

KX_JOB(append);
KX_JOB(sort_ints);
KX_JOB(sort_doubles);
KX_JOB(sort_less);
KX_JOB(sort_objects);
KX_JOB(walk);

}  // namespace

BENCHMARK_MAIN();
