// What a caller of the progress window pays for one update (store under its lock, then ask for
// a refresh), also while the GUI thread is busy, and how long the calendar takes from the call
// to being on screen once the GUI is running.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "callbacks.h"
#include "dialog_service.h"
#include "gui_thread.h"

namespace {

using namespace kx::orvex;
using clock_type = std::chrono::steady_clock;

const bool offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

struct Caller {
  pthread_mutex_t lock;
  uint8_t pause = 0, cancel = 0;
  uint32_t max = 1u << 30, pos = 0;
  char16_t *mesg = nullptr;
  orvex_progressbar_t rec{};
  explicit Caller(uint32_t tick) {
    pthread_mutexattr_t a;
    pthread_mutexattr_init(&a);
    pthread_mutexattr_settype(&a, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&lock, &a);
    pthread_mutexattr_destroy(&a);
    rec = {u"bench", &pause, &cancel, &max, &pos, &mesg, &lock, tick};
  }
  ~Caller() { pthread_mutex_destroy(&lock); }
};

void update_loop(benchmark::State &state, Caller &c) {
  for (auto _ : state) {
    pthread_mutex_lock(&c.lock);
    ++c.pos;
    pthread_mutex_unlock(&c.lock);
    OrvexViewProgressBar_ctrl(1, 0);
  }
}

void BM_ProgressUpdate(benchmark::State &state) {
  Caller c(50);
  OrvexViewProgressBar(&c.rec);
  update_loop(state, c);
  OrvexViewProgressBar(nullptr);
}
BENCHMARK(BM_ProgressUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

// The GUI thread is held in a handler the whole time: the updates must not notice.
void BM_ProgressUpdateWhileGuiBusy(benchmark::State &state) {
  Caller c(50);
  OrvexViewProgressBar(&c.rec);
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  std::atomic<bool> held{false};
  gui::post([&] {
    held = true;
    std::unique_lock lk(m);
    cv.wait(lk, [&] { return release; });
  });
  while (!held) std::this_thread::yield();
  update_loop(state, c);
  {
    std::lock_guard lk(m);
    release = true;
  }
  cv.notify_all();
  OrvexViewProgressBar(nullptr);
}
BENCHMARK(BM_ProgressUpdateWhileGuiBusy)->Repetitions(5)->ReportAggregatesOnly(true);

QWidget *visible(const char *name) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// From the call until the calendar is visible; the first call (GUI start) is left out.
void BM_CalendarOnScreen(benchmark::State &state) {
  auto once = [] {
    orvex_calender_t r{};
    r.title = u"bench";
    r.max_select = 7;
    const auto start = clock_type::now();
    auto done = std::async(std::launch::async, [&] { OrvexSelCalender(&r); });
    QWidget *w = nullptr;
    while (w == nullptr) gui::run_sync([&] { w = visible("Hlp_Calender"); });
    const auto shown = clock_type::now();
    gui::run_sync([&] { w->findChild<QPushButton *>("BTN_CANCEL")->click(); });
    done.wait();
    return std::chrono::duration<double>(shown - start).count();
  };
  once();
  for (auto _ : state) state.SetIterationTime(once());
}
BENCHMARK(BM_CalendarOnScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  OrvexShutdown();
  return 0;
}
