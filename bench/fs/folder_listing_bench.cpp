// Listing a folder of 100,000 files four ways. The goal: folder_open/folder_read from C++
// within 1.5x of a bare opendir/readdir/lstat loop. The script and Python figures run in a
// child process; the script figure subtracts the host's start-up, Python times itself.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/run_timed.h"
#include "fs_functions.h"

namespace {

using kx::bench::quoted;
using kx::bench::run_timed;

constexpr int kFiles = 100000;

// The folder, made once (a few seconds) and kept for later runs.
const std::string &folder() {
  static const std::string path = [] {
    const char *env = std::getenv("KX_BENCH_FS_DIR");
    std::string p = env ? env : KX_BENCH_FOLDER;
    ::mkdir(p.c_str(), 0755);
    const std::string last = p + "/file_" + std::to_string(kFiles - 1) + ".dat";
    if (::access(last.c_str(), F_OK) != 0) {
      for (int i = 0; i < kFiles; ++i) {
        const std::string f = p + "/file_" + std::to_string(i) + ".dat";
        const int fd = ::open(f.c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) ::close(fd);
      }
    }
    return p;
  }();
  return path;
}

void BM_BareLoop(benchmark::State &state) {
  const std::string &dir = folder();
  char path[8192];
  for (auto _ : state) {
    int64_t count = 0;
    DIR *d = ::opendir(dir.c_str());
    while (const dirent *e = ::readdir(d)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      std::snprintf(path, sizeof path, "%s/%s", dir.c_str(), e->d_name);
      struct stat st;
      if (::lstat(path, &st) == 0) ++count;
    }
    ::closedir(d);
    if (count != kFiles) state.SkipWithError("wrong entry count");
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);

void BM_FolderFunctions(benchmark::State &state) {
  const std::string dir = folder();
  const std::string pattern = "*";
  std::string entry;
  auto *in_dir = reinterpret_cast<const velloc_string *>(&dir);
  auto *in_pattern = reinterpret_cast<const velloc_string *>(&pattern);
  auto *out = reinterpret_cast<velloc_string *>(&entry);
  for (auto _ : state) {
    int64_t count = 0;
    void *h = kx::fs::folder_open(in_dir, in_pattern);
    while (kx::fs::folder_read(h, out) != 0) ++count;
    kx::fs::folder_close(h);
    if (count != kFiles) state.SkipWithError("wrong entry count");
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FolderFunctions)->Unit(benchmark::kMillisecond);

// A script lists the folder `rounds` times; a zero-round run measures the host's start-up.
void BM_Script(benchmark::State &state) {
  const int rounds = 5;
  const std::string base = quoted(KX_BENCH_VELLOC) + " " +
                           quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/list_folder.vs") + " " +
                           quoted(folder()) + " ";
  for (auto _ : state) {
    const double startup = run_timed(base + "0");
    std::string printed;
    const double total = run_timed(base + std::to_string(rounds), &printed);
    if (startup < 0 || total < 0 || std::atoi(printed.c_str()) != kFiles) {
      state.SkipWithError("script run failed");
      break;
    }
    state.SetIterationTime((total - startup) / rounds);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_Script)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PythonScandir(benchmark::State &state) {
  const std::string command = "python3 " +
                              quoted(std::string(KX_BENCH_SCRIPT_DIR) + "/scandir_listing.py") +
                              " " + quoted(folder()) + " 5";
  for (auto _ : state) {
    std::string printed;
    if (run_timed(command, &printed) < 0) {
      state.SkipWithError("python3 failed");
      break;
    }
    int count = 0;
    double seconds = 0;
    if (std::sscanf(printed.c_str(), "%d %lf", &count, &seconds) != 2 || count != kFiles) {
      state.SkipWithError("unexpected python output");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_PythonScandir)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
