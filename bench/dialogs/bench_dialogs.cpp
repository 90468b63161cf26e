// How long a script waits from its call to the dialog on screen, for the first dialog of a
// process (the GUI thread starts with it; measured in fresh child processes) and for later
// ones; and one set_progressbar update as a script makes it, through the plug-in.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "dialog_driver.h"
#include "kx_registration.h"
#include "orvex_api.h"
#include "velloc_host.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

const OrvexDialogAPI_t *dialogs() {
  return static_cast<const OrvexDialogAPI_t *>(OrvexAPI(ORVEX_ACT_DIALOG));
}

const QString kFileDialog = QStringLiteral("OrvexFileDialog");
const QString kFolderBrowser = QStringLiteral("OrvexFolderBrowser");

// Opens the file dialog or the folder browser; returns once it is answered.
int32_t open_dialog(bool folder) {
  char16_t start[512] = u"/tmp";
  char16_t file[512] = {};
  return folder ? dialogs()->OrvexGetFolder(u"Bench", start, 5, 0x08)
                : dialogs()->OrvexGetFile(u"Bench", start, 512, file, nullptr, 5, 0x08);
}

// The moment a dialog first paints: it is on screen.
std::atomic<bool> g_painted{false};
std::atomic<int64_t> g_paint_ns{0};

class PaintWatch : public QObject {
 protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Paint && !g_painted && o->isWidgetType() &&
        (o->objectName() == kFileDialog || o->objectName() == kFolderBrowser)) {
      g_paint_ns = Clock::now().time_since_epoch().count();
      g_painted = true;
    }
    return false;
  }
};

void ensure_watch() {
  static bool installed = false;
  if (installed) return;
  auto first = std::async(std::launch::async, [] { return open_dialog(false); });
  kx::test::wait_for_window(kFileDialog);
  kx::test::on_gui([] { qApp->installEventFilter(new PaintWatch); });
  kx::test::cancel_dialog();
  first.get();
  installed = true;
}

// Later dialogs: the GUI thread is running.
void BM_DialogOnScreen(benchmark::State &state) {
  const bool folder = state.range(0) != 0;
  ensure_watch();
  for (auto _ : state) {
    g_painted = false;
    const auto t0 = Clock::now();
    auto call = std::async(std::launch::async, [folder] { return open_dialog(folder); });
    while (!g_painted) std::this_thread::sleep_for(50us);
    const double s = (g_paint_ns - t0.time_since_epoch().count()) * 1e-9;
    state.SetIterationTime(s);
    kx::test::cancel_dialog();
    call.get();
  }
  state.SetLabel(folder ? "folder browser" : "file dialog");
}
BENCHMARK(BM_DialogOnScreen)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Child mode: one first call in this fresh process; prints the microseconds until the dialog
// first paints. The paint watch goes in as soon as the application exists, which is before the
// dialog's first paint (paints are deferred to a later turn of the event loop).
int first_call(bool folder) {
  const auto t0 = Clock::now();
  auto call = std::async(std::launch::async, [folder] { return open_dialog(folder); });
  while (QCoreApplication::instance() == nullptr || QCoreApplication::startingUp())
    std::this_thread::sleep_for(50us);
  kx::test::on_gui([] { qApp->installEventFilter(new PaintWatch); });
  const QString name = folder ? kFolderBrowser : kFileDialog;
  kx::test::wait_for_window(name);
  for (int i = 0; i < 5000 && !g_painted; ++i) std::this_thread::sleep_for(1ms);
  if (!g_painted) return 1;
  std::printf("%lld\n",
              static_cast<long long>((g_paint_ns - t0.time_since_epoch().count()) / 1000));
  kx::test::cancel_dialog();
  call.get();
  OrvexShutdown();
  return 0;
}

void BM_FirstDialogOnScreen(benchmark::State &state) {
  const bool folder = state.range(0) != 0;
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) {
    state.SkipWithError("no /proc/self/exe");
    return;
  }
  const std::string cmd =
      std::string(self) + (folder ? " --first-call folder" : " --first-call file");
  for (auto _ : state) {
    FILE *p = popen(cmd.c_str(), "r");
    long long us = -1;
    if (p == nullptr || std::fscanf(p, "%lld", &us) != 1) us = -1;
    if (p) pclose(p);
    if (us < 0) {
      state.SkipWithError("child failed");
      return;
    }
    state.SetIterationTime(us * 1e-6);
  }
  state.SetLabel(folder ? "folder browser, GUI thread start included"
                        : "file dialog, GUI thread start included");
}
BENCHMARK(BM_FirstDialogOnScreen)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The plug-in's three set_progressbar entries, as the host registered them.
struct ProgressEntries {
  void (*open)(const std::string *, const std::string *, uint32_t, uint32_t, uint8_t, uint32_t);
  uint8_t (*update)(const std::string *, uint32_t, uint32_t);
  void (*close)();
};

bool find_progress(ProgressEntries &e) {
  void *h = dlopen(KX_BUILD_DIR "/lib/KESTRIX32.so", RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) return false;
  auto sys = reinterpret_cast<GetQelSysFunc_fn>(dlsym(h, "GetQelSysFunc"));
  int found = 0;
  for (const kx_entry_t *t = sys(); t->declaration; ++t) {
    const std::string d = t->declaration;
    if (d.rfind("void set_progressbar(const string &in,const string &in", 0) == 0) {
      e.open = reinterpret_cast<decltype(e.open)>(t->function);
      ++found;
    } else if (d == "uint8 set_progressbar(const string &in,uint,uint)") {
      e.update = reinterpret_cast<decltype(e.update)>(t->function);
      ++found;
    } else if (d == "void set_progressbar(void)") {
      e.close = reinterpret_cast<decltype(e.close)>(t->function);
      ++found;
    }
  }
  return found == 3;
}

void BM_ProgressUpdate(benchmark::State &state) {
  ProgressEntries e{};
  if (!find_progress(e)) {
    state.SkipWithError("plug-in entries not found");
    return;
  }
  const std::string title = "Bench", message = "working on item 1234 of 100000";
  e.open(&title, &message, 100000, 0, 3, 50);
  uint32_t pos = 0;
  std::vector<int64_t> ns;
  ns.reserve(1 << 22);
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(e.update(&message, 100000, ++pos % 100000));
    if (ns.size() < ns.capacity()) ns.push_back((Clock::now() - t0).count());
  }
  e.close();
  // The tail shows whether an update ever waits (on this shared machine it also shows the
  // scheduler).
  std::sort(ns.begin(), ns.end());
  if (!ns.empty()) {
    state.counters["p99_us"] = ns[ns.size() * 99 / 100] / 1000.0;
    state.counters["max_us"] = ns.back() / 1000.0;
  }
}
BENCHMARK(BM_ProgressUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && std::strcmp(argv[1], "--first-call") == 0)
    return first_call(std::strcmp(argv[2], "folder") == 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  OrvexShutdown();
  return 0;
}
