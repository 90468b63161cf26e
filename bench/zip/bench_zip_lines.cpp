// Writing 1,000,000 text lines (about 83 MB) into a deflated entry and reading them back, beside
// the peers measured in the same run: Python's zipfile (through io.TextIOWrapper, level 6) and
// zlib's raw deflate and inflate of the same bytes at the same level. The goals: writing within
// 0.5x of Python and 1.5x of zlib's deflate, reading within 0.5x of Python. Each of our rows also
// reports the process's CPU time over its wall time, which shows a thread that spins.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "utf.h"
#include "zip_service.h"

#ifndef ZIP_BENCH_DATA
#error "ZIP_BENCH_DATA names the folder for the archives"
#endif

namespace {

constexpr int kLines = 1000000;
const std::string kData = ZIP_BENCH_DATA;
const std::string kOurs = kData + "/lines_ours.zip";
const std::string kPython = kData + "/lines_python.zip";

// The i-th line, 82 characters; the same formula is written in Python below.
std::string line_text(int i) {
  char buf[96];
  std::snprintf(buf, sizeof buf,
                "line %07d of the benchmark: %08x, alpha beta gamma delta epsilon %06lld end", i,
                static_cast<unsigned>(i) * 2654435761u, (i * 7919LL) % 1000000);
  return buf;
}

const char *kPythonLine =
    "\"line %07d of the benchmark: %08x, alpha beta gamma delta epsilon %06d end\" % "
    "(i, (i * 2654435761) & 0xffffffff, (i * 7919) % 1000000)";

const std::vector<std::u16string> &wide_lines() {
  static const auto lines = [] {
    std::vector<std::u16string> v;
    v.reserve(kLines);
    for (int i = 0; i < kLines; ++i) v.push_back(kx::platform::utf8_to_utf16(line_text(i)));
    return v;
  }();
  return lines;
}

// The entry's bytes as both writers make them: a UTF-8 mark and CR LF after every line.
const std::string &entry_bytes() {
  static const auto bytes = [] {
    std::string s = "\xEF\xBB\xBF";
    for (int i = 0; i < kLines; ++i) s += line_text(i) + "\r\n";
    return s;
  }();
  return bytes;
}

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

double process_cpu_seconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_utime.tv_sec + ru.ru_stime.tv_sec +
         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// Seconds per iteration of each row, for the ratios printed at the end.
std::map<std::string, double> &seconds() {
  static std::map<std::string, double> m;
  return m;
}

// Times body() per iteration on the wall clock, and the whole process's CPU time beside it.
template <typename Body>
void timed(benchmark::State &state, const char *row, Body body) {
  double wall = 0, cpu = 0;
  for (auto _ : state) {
    const double c0 = process_cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    if (!body()) return state.SkipWithError("the run failed");
    const double w = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    wall += w;
    cpu += process_cpu_seconds() - c0;
    state.SetIterationTime(w);
  }
  seconds()[row] = wall / static_cast<double>(state.iterations());
  state.counters["cpu/wall"] = cpu / wall;
}

bool write_ours() {
  const auto &lines = wide_lines();
  const std::u16string path = kx::platform::utf8_to_utf16(kOurs);
  std::remove(kOurs.c_str());
  zip_ctl_t *h = Zip_WriteLine_Open(path.c_str(), u"lines.txt", 65001, 0);
  if (!h) return false;
  for (const auto &line : lines) Zip_WriteWLine(h, line.c_str());
  Zip_Close(h);
  return true;
}

void BM_ZipWriteLines(benchmark::State &state) {
  wide_lines();
  timed(state, "write", write_ours);
}
BENCHMARK(BM_ZipWriteLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Python builds its lines before the clock starts, as the row above does.
void BM_PythonZipfileWriteLines(benchmark::State &state) {
  for (auto _ : state) {
    const double s = std::atof(run("python3 -c 'import io, sys, time, zipfile\n"
                                   "lines = [" +
                                   std::string(kPythonLine) +
                                   " for i in range(1000000)]\n"
                                   "t = time.perf_counter()\n"
                                   "with zipfile.ZipFile(sys.argv[1], \"w\", zipfile.ZIP_DEFLATED, "
                                   "compresslevel=6) as z:\n"
                                   "    with z.open(\"lines.txt\", \"w\") as f, "
                                   "io.TextIOWrapper(f, encoding=\"utf-8-sig\", "
                                   "newline=\"\\r\\n\") as t2:\n"
                                   "        for line in lines:\n"
                                   "            t2.write(line + \"\\n\")\n"
                                   "print(time.perf_counter() - t)' '" +
                                   kPython + "'")
                                   .c_str());
    if (s <= 0) return state.SkipWithError("python failed");
    state.SetIterationTime(s);
    seconds()["python write"] = s;
  }
}
BENCHMARK(BM_PythonZipfileWriteLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// Raw deflate of the entry's bytes in 256 KiB pieces into memory, level 6.
void BM_ZlibDeflateSameBytes(benchmark::State &state) {
  const std::string &in = entry_bytes();
  std::vector<unsigned char> out(1 << 18);
  size_t total = 0;
  timed(state, "zlib deflate", [&] {
    z_stream z{};
    if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    total = 0;
    for (size_t at = 0; at < in.size();) {
      const size_t n = std::min<size_t>(1 << 18, in.size() - at);
      z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data() + at));
      z.avail_in = static_cast<uInt>(n);
      at += n;
      const int flush = at == in.size() ? Z_FINISH : Z_NO_FLUSH;
      do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, flush);
        total += out.size() - z.avail_out;
      } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return total > 0;
  });
  state.counters["compressed MB"] = static_cast<double>(total) / 1e6;
}
BENCHMARK(BM_ZlibDeflateSameBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

bool read_ours() {
  const std::u16string path = kx::platform::utf8_to_utf16(kOurs);
  zip_ctl_t *h = Zip_ReadLine_Open(path.c_str(), u"lines.txt", 1, 65001);
  if (!h) return false;
  int n = 0;
  while (wchar16_t *line = Zip_ReadWLine(h)) {
    std::free(line);
    ++n;
  }
  Zip_Close(h);
  return n == kLines;
}

void BM_ZipReadLines(benchmark::State &state) {
  if (std::FILE *f = std::fopen(kOurs.c_str(), "rb"))
    std::fclose(f);
  else if (!write_ours())
    return state.SkipWithError("could not write the archive");
  timed(state, "read", read_ours);
}
BENCHMARK(BM_ZipReadLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_PythonZipfileReadLines(benchmark::State &state) {
  for (auto _ : state) {
    const double s =
        std::atof(run("python3 -c 'import io, sys, time, zipfile\n"
                      "t = time.perf_counter()\n"
                      "n = 0\n"
                      "with zipfile.ZipFile(sys.argv[1]) as z, z.open(\"lines.txt\") as f:\n"
                      "    for line in io.TextIOWrapper(f, encoding=\"utf-8-sig\"):\n"
                      "        n += 1\n"
                      "assert n == 1000000\n"
                      "print(time.perf_counter() - t)' '" +
                      kOurs + "'")
                      .c_str());
    if (s <= 0) return state.SkipWithError("python failed");
    state.SetIterationTime(s);
    seconds()["python read"] = s;
  }
}
BENCHMARK(BM_PythonZipfileReadLines)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_ZlibInflateSameBytes(benchmark::State &state) {
  const std::string &in = entry_bytes();
  std::vector<unsigned char> packed(in.size() / 2 + 1024);
  z_stream z{};
  deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(packed.size() - z.avail_out);
  deflateEnd(&z);
  std::vector<unsigned char> out(1 << 18);
  timed(state, "zlib inflate", [&] {
    z_stream d{};
    if (inflateInit2(&d, -15) != Z_OK) return false;
    d.next_in = packed.data();
    d.avail_in = static_cast<uInt>(packed.size());
    size_t total = 0;
    int r;
    do {
      d.next_out = out.data();
      d.avail_out = static_cast<uInt>(out.size());
      r = inflate(&d, Z_NO_FLUSH);
      total += out.size() - d.avail_out;
    } while (r == Z_OK);
    inflateEnd(&d);
    return total == in.size();
  });
}
BENCHMARK(BM_ZlibInflateSameBytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void print_ratio(const char *what, const char *ours, const char *peer, double goal) {
  const auto &s = seconds();
  if (!s.count(ours) || !s.count(peer)) return;
  const double r = s.at(ours) / s.at(peer);
  std::printf("%-34s %7.3f s / %7.3f s = %5.2fx", what, s.at(ours), s.at(peer), r);
  if (goal > 0) std::printf(" (goal <= %.1fx)%s", goal, r <= goal ? "" : "  MISSED");
  std::printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  run("mkdir -p '" + kData + "'");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nRatios, ours over the peer (one run):\n");
  print_ratio("write 10^6 lines / Python zipfile", "write", "python write", 0.5);
  print_ratio("write 10^6 lines / zlib deflate", "write", "zlib deflate", 1.5);
  print_ratio("read 10^6 lines / Python zipfile", "read", "python read", 0.5);
  print_ratio("read 10^6 lines / zlib inflate", "read", "zlib inflate", 0);
  return 0;
}
