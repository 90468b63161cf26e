// Listing a 100,000-entry archive, opening and reading 1,000 of its entries one reader at a
// time, and reading a 100 MB text entry line by line, against Python's zipfile (with
// io.TextIOWrapper for lines) and `unzip -p | wc -l`.
// The archives are made once by Python in the benchmark's data folder.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "utf.h"
#include "zip_service.h"

#ifndef ZIP_BENCH_DATA
#error "ZIP_BENCH_DATA names the folder for the generated archives"
#endif

namespace {

const std::string kData = ZIP_BENCH_DATA;
const std::string kMany = kData + "/many.zip";
const std::string kText = kData + "/text.zip";

std::string run(const std::string &command) {
  std::string out;
  if (FILE *f = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    pclose(f);
  }
  return out;
}

bool exists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Makes the two archives if they are not there yet.
bool prepare() {
  if (exists(kMany) && exists(kText)) return true;
  run("mkdir -p '" + kData + "'");
  run("python3 - '" + kMany + "' '" + kText + R"(' <<'EOF'
import sys, zipfile, random
many, text = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(many + ".tmp", "w", zipfile.ZIP_DEFLATED) as z:
    for i in range(100000):
        z.writestr("folder%03d/entry%06d.txt" % (i % 1000, i), "x" * (i % 7))
rnd = random.Random(7)
words = ["alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "grüße", "naïve"]
chunks, size = [], 0
while size < 100 * 1024 * 1024:
    line = " ".join(rnd.choice(words) for _ in range(rnd.randint(0, 16))) + "\r\n"
    chunks.append(line)
    size += len(line.encode())
with zipfile.ZipFile(text + ".tmp", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("big.txt", "".join(chunks).encode())
import os
os.rename(many + ".tmp", many)
os.rename(text + ".tmp", text)
EOF)");
  return exists(kMany) && exists(kText);
}

void BM_ZipListEntries(benchmark::State &state) {
  if (!prepare()) return state.SkipWithError("could not make the archives");
  const std::u16string path = kx::platform::utf8_to_utf16(kMany);
  int64_t count = 0;
  for (auto _ : state) {
    zip_ctl_t *h = Zip_List_Open(path.c_str());
    zip_wlist_t e;
    count = 0;
    while (Zip_ReadWList(h, &e)) {
      free(e.fullname);
      free(e.name);
      ++count;
    }
    Zip_Close(h);
  }
  if (count != 100000) state.SkipWithError("wrong entry count");
  state.counters["entries"] = static_cast<double>(count);
}
BENCHMARK(BM_ZipListEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every 100th entry of the large archive.
std::string many_entry(int k) {
  char name[40];
  const int i = k * 100;
  snprintf(name, sizeof name, "folder%03d/entry%06d.txt", i % 1000, i);
  return name;
}

// Directories of archives written in the last seconds are not kept (a change could go unseen);
// a freshly made archive is given the time to settle.
void settle(const std::string &p) {
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return;
  const auto changed = std::chrono::system_clock::from_time_t(std::max(st.st_mtime, st.st_ctime));
  const auto ready = changed + std::chrono::seconds(4);
  if (std::chrono::system_clock::now() < ready) std::this_thread::sleep_until(ready);
}

void BM_ZipReadEntriesOneOpenEach(benchmark::State &state) {
  if (!prepare()) return state.SkipWithError("could not make the archives");
  settle(kMany);
  const std::u16string path = kx::platform::utf8_to_utf16(kMany);
  std::vector<std::u16string> names;
  for (int k = 0; k < 1000; ++k) names.push_back(kx::platform::utf8_to_utf16(many_entry(k)));
  int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto &name : names) {
      zip_ctl_t *h = Zip_Read_Open(path.c_str(), name.c_str());
      if (!h) return state.SkipWithError("entry did not open");
      char buf[64];
      for (int32_t n; (n = Zip_Read(h, buf, sizeof buf)) > 0;) bytes += n;
      Zip_Close(h);
    }
  }
  if (bytes != 2998) state.SkipWithError("wrong byte count");
  state.counters["entries"] = 1000;
}
BENCHMARK(BM_ZipReadEntriesOneOpenEach)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZipReadWLine(benchmark::State &state) {
  if (!prepare()) return state.SkipWithError("could not make the archives");
  const std::u16string path = kx::platform::utf8_to_utf16(kText);
  int64_t lines = 0;
  for (auto _ : state) {
    zip_ctl_t *h = Zip_ReadLine_Open(path.c_str(), u"big.txt", 0, 65001);
    lines = 0;
    while (wchar16_t *line = Zip_ReadWLine(h)) {
      free(line);
      ++lines;
    }
    Zip_Close(h);
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ZipReadWLine)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peers time their own work (interpreter start excluded) and print the seconds.
void peer(benchmark::State &state, const std::string &command) {
  if (!prepare()) return state.SkipWithError("could not make the archives");
  for (auto _ : state) {
    const double seconds = std::atof(run(command).c_str());
    if (seconds <= 0) return state.SkipWithError("peer failed");
    state.SetIterationTime(seconds);
  }
}

void BM_PythonListEntries(benchmark::State &state) {
  peer(state,
       "python3 -c 'import sys, time, zipfile\n"
       "t = time.perf_counter()\n"
       "with zipfile.ZipFile(sys.argv[1]) as z:\n"
       "    n = sum(1 for i in z.infolist() if i.filename and i.date_time)\n"
       "assert n == 100000\n"
       "print(time.perf_counter() - t)' '" +
           kMany + "'");
}
BENCHMARK(BM_PythonListEntries)->Unit(benchmark::kMillisecond)->UseManualTime();

// ZipFile.open per entry on one open ZipFile (its reading of the directory not timed).
void BM_PythonReadEntriesOneZipFile(benchmark::State &state) {
  peer(state,
       "python3 -c 'import sys, time, zipfile\n"
       "names = [\"folder%03d/entry%06d.txt\" % (i % 1000, i) for i in range(0, 100000, 100)]\n"
       "n = 0\n"
       "with zipfile.ZipFile(sys.argv[1]) as z:\n"
       "    t = time.perf_counter()\n"
       "    for name in names:\n"
       "        with z.open(name) as f:\n"
       "            n += len(f.read())\n"
       "assert n == 2998\n"
       "print(time.perf_counter() - t)' '" +
           kMany + "'");
}
BENCHMARK(BM_PythonReadEntriesOneZipFile)->Unit(benchmark::kMillisecond)->UseManualTime();

// A new ZipFile per entry: measured on 20 entries and scaled to 1,000.
void BM_PythonReadEntriesZipFileEach(benchmark::State &state) {
  peer(state,
       "python3 -c 'import sys, time, zipfile\n"
       "names = [\"folder%03d/entry%06d.txt\" % (i % 1000, i) for i in range(0, 2000, 100)]\n"
       "t = time.perf_counter()\n"
       "for name in names:\n"
       "    with zipfile.ZipFile(sys.argv[1]) as z, z.open(name) as f:\n"
       "        f.read()\n"
       "print((time.perf_counter() - t) * 50)' '" +
           kMany + "'");
}
BENCHMARK(BM_PythonReadEntriesZipFileEach)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PythonReadLines(benchmark::State &state) {
  peer(state,
       "python3 -c 'import io, sys, time, zipfile\n"
       "t = time.perf_counter()\n"
       "n = 0\n"
       "with zipfile.ZipFile(sys.argv[1]) as z, z.open(\"big.txt\") as f:\n"
       "    for line in io.TextIOWrapper(f, encoding=\"utf-8\"):\n"
       "        n += 1\n"
       "print(time.perf_counter() - t)' '" +
           kText + "'");
}
BENCHMARK(BM_PythonReadLines)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_UnzipWcLines(benchmark::State &state) {
  peer(state,
       "bash -c 'TIMEFORMAT=%R; { time unzip -p \"$0\" big.txt | wc -l >/dev/null; } 2>&1' '" +
           kText + "'");
}
BENCHMARK(BM_UnzipWcLines)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
